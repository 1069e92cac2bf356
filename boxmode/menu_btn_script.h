#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include "core/object.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class Image;

// The buttons of the box-throw menu: Play (the help screen the very first
// time, then the game), the sound switch and its picture, More (the
// publisher's page in the store the build is made for), Exit, and the Back
// key, which quits.
class MenuBtnScript : public Behaviour {
 public:
  static constexpr const char* kName = "MenuBtnScript";
  static void describe(Fields<MenuBtnScript>& f);

  enum class Stores : int32_t { Google = 0, Amazon = 1, Samsung = 2, Yandex = 3 };

  Ref<Image> SoundBtnImg;
  Sprite soundOn;
  Sprite SoundOff;
  Stores StoreAccounts = Stores::Google;

  void Start() override;
  void Update() override;

  void onPlayClick();
  void onSoundClick();
  void onMoreClick();
  void onExitClick();

  // The link More opens for a store; null for a value that names none.
  static const char* storeLink(Stores store);

 private:
  int soundHitCount = 0;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<MenuBtnScript::Stores> {
  using S = MenuBtnScript::Stores;
  static constexpr std::array<std::pair<S, const char*>, 4> names{
      {{S::Google, "Google"}, {S::Amazon, "Amazon"}, {S::Samsung, "Samsung"}, {S::Yandex, "Yandex"}}};
};

}  // namespace ps
