// The real level list: each open button shows its level's best win in
// stars, the header the stars won over all levels, and the D key's
// delete-everything clears both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/star_total.h"
#include "platform/ui/ui.h"
#include "tests/support/flow_game.h"

namespace ps {
namespace {

class LevelStarsTest : public ::testing::Test, protected flow::Game {
 protected:
  GameObject& button(int n) { return *rt.Find("Canvas")->findChild("List/Levels/Level " + std::to_string(n)); }
  // The star pictures under a button, "" for each when the row is hidden.
  std::vector<std::string> stars(int n) {
    GameObject& row = *button(n).findChild("Stars");
    std::vector<std::string> shown;
    for (GameObject* star : row.children())
      shown.push_back(row.activeSelf() ? star->GetComponent<Image>()->sprite.asset->name : "");
    return shown;
  }
  const std::string& total() {
    return rt.Find("Canvas")->GetComponent<StarTotal>()->label->text;
  }
};

const std::vector<std::string> kThree{"star_full.png", "star_full.png", "star_full.png"};
const std::vector<std::string> kOne{"star_full.png", "star_empty.png", "star_empty.png"};
const std::vector<std::string> kNone{"star_empty.png", "star_empty.png", "star_empty.png"};
const std::vector<std::string> kHidden{"", "", ""};

TEST_F(LevelStarsTest, OpenButtonsShowTheirBestWinAndTheHeaderTheSumUntilDeleteEverything) {
  for (const char* won : {"1", "2", "3"}) prefs->SetInt(won, 1);
  prefs->SetInt("BestStars1", 3);
  prefs->SetInt("BestStars2", 1);
  prefs->SetInt("BestStars3", 9);  // not a count a win writes: held to three
  prefs->SetInt("BestStars9", 2);  // a save edited by hand: level 9 is not won, so its stars are no win's
  rt.loadSceneNow("LevelSelection");
  frames(1);
  EXPECT_EQ(stars(1), kThree);
  EXPECT_EQ(stars(2), kOne);
  EXPECT_EQ(stars(3), kThree);
  EXPECT_EQ(stars(4), kNone) << "open, never won";
  EXPECT_EQ(stars(5), kHidden) << "locked";
  EXPECT_EQ(total(), "7 / 750") << "won levels only";
  prefs->SetInt("BestStars2", 2);
  frames(1);
  EXPECT_EQ(total(), "8 / 750") << "follows the store";

  key(Key::D);
  frames(1);
  EXPECT_EQ(prefs->GetInt("BestStars1", -1), -1);
  EXPECT_EQ(stars(1), kNone);
  EXPECT_EQ(stars(2), kHidden);
  EXPECT_EQ(total(), "0 / 750");
}

}  // namespace
}  // namespace ps
