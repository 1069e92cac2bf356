// The 3D view's components as scene data sets them, and the material that
// stands for a renderer's look.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/scene_loader.h"
#include "platform/platform.h"
#include "platform/render3d/light.h"
#include "platform/render3d/mesh_renderer.h"
#include "platform/render3d/text_mesh.h"

namespace ps {
namespace {

// Checks that component fields arrive from scene data as written, that a bad value is refused with
// a useful message, and that a mesh renderer's material reads and writes the renderer's own state.
// Each test builds its own runtime on this folder, so changes made to a loaded scene in one don't
// reach another.
constexpr const char* kData = PINSLING_TEST_DATA "/render3d";

TEST(Components3D, SceneFileSetsTheirFields) {
  PlatformRuntime rt({.dataDir = kData});
  rt.loadSceneNow("lit_box");
  const Camera* cam = rt.mainCamera();
  ASSERT_NE(cam, nullptr);
  EXPECT_FALSE(cam->orthographic);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
  EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.5f);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 100);

  const Light* lamp = rt.Find("Lamp")->GetComponent<Light>();
  EXPECT_EQ(lamp->type, LightType::Point);
  EXPECT_FLOAT_EQ(lamp->range, 8);
  EXPECT_EQ(rt.Find("Sun")->GetComponent<Light>()->type, LightType::Directional);

  const MeshRenderer* back = rt.Find("Back")->GetComponent<MeshRenderer>();
  EXPECT_EQ(back->mesh, MeshKind::Quad);
  EXPECT_TRUE(back->unlit);
  // Stops the test here if no picture was set, since the next line follows the asset pointer.
  ASSERT_TRUE(back->texture);
  EXPECT_EQ(back->texture.asset->name, "green.png");
  EXPECT_EQ(rt.Find("Ball")->GetComponent<MeshRenderer>()->sortingOrder, 2);

  const TextMesh* number = rt.Find("Number")->GetComponent<TextMesh>();
  EXPECT_EQ(number->text, "12");
  EXPECT_EQ(number->anchor, TextAnchor::LowerCenter);
  EXPECT_EQ(number->fontSize, 40);
}

TEST(Components3D, UnknownMeshIsRefusedNamingTheChoices) {
  PlatformRuntime rt({.dataDir = kData});
  // The component type is a real one and only the mesh value is unknown, so the error has to come
  // from reading that field.
  const char* scene = R"({"objects": [{"name": "Odd", "components": [{"type": "MeshRenderer", "mesh": "Cone"}]}]})";
  try {
    loadSceneText(rt, scene, "odd.json");
    // Reached only if loading didn't throw; FAIL then leaves the test.
    FAIL() << "a mesh of no known kind was taken";
  } catch (const std::exception& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("odd.json"), std::string::npos) << m;
    // The search is case-sensitive, so the file name "odd.json" can't satisfy the check for the
    // object's name.
    EXPECT_NE(m.find("Odd"), std::string::npos) << m;
    EXPECT_NE(m.find("mesh"), std::string::npos) << m;
    // "OpenBox" appears nowhere in the input, so finding it shows that the message lists the
    // accepted kinds.
    EXPECT_NE(m.find("\"OpenBox\""), std::string::npos) << m;
  }
}

TEST(Components3D, MaterialIsTheRenderersOwnLookAndKeepsOtherSlots) {
  PlatformRuntime rt({.dataDir = kData});
  rt.loadSceneNow("lit_box");
  MeshRenderer* back = rt.Find("Back")->GetComponent<MeshRenderer>();
  const Sprite blue = rt.assets().sprite("blue.png");
  // The "_MainTex" slot and the renderer's texture field are one value: setting the slot changes
  // the field.
  back->material().SetTexture("_MainTex", blue);
  EXPECT_EQ(back->texture, blue);
  back->material().color = Color{0, 1, 0, 1};
  EXPECT_EQ(back->color, (Color{0, 1, 0, 1}));
  back->material().SetTexture("_BumpMap", rt.assets().sprite("halves.png"));
  // Filling a second slot must not replace the main picture.
  EXPECT_EQ(back->material().GetTexture("_MainTex"), blue);
  EXPECT_EQ(back->material().GetTexture("_BumpMap").asset->name, "halves.png");
  // A slot nobody has set yields an empty sprite, which tests false.
  EXPECT_FALSE(back->material().GetTexture("_Nothing"));

  // A clone's material is its own.
  GameObject* copy = rt.Instantiate(back->gameObject());
  MeshRenderer* twin = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(twin->texture, blue);
  // The clone starts with the blue picture; swapping its own must leave the original blue.
  twin->material().SetTexture("_MainTex", rt.assets().sprite("green.png"));
  EXPECT_EQ(back->texture, blue);
}

}  // namespace
}  // namespace ps
