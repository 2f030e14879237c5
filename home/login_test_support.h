#pragma once
// Test support for the login screen and the ads wrapper (included by tests only): a runtime
// on the virtual clock with scripted social, device and ads services, an in-memory
// preference store and the login scene registered; the play state starts as at load.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "home/fb_manager.h"
#include "home/login_scene.h"
#include "home/main_menu.h"
#include "ui/mediation_ads.h"
#include "ui/phone_services.h"
#include "home/player_info.h"
#include "ui/zq_ads_controller.h"
#include "platform/ads/scripted_ads.h"
#include "platform/device/scripted_device.h"
#include "platform/prefs/preference_store.h"
#include "platform/social/scripted_social_network.h"
#include "testing/test_runtime.h"
#include "testing/ui_driver.h"
#include "ui/hud_message.h"

namespace velmora::login_test {

inline void ResetPlayState() {
  HudMessage::Language = HudMessage::VNL;
  HudMessage::Avatarbyte.clear();
  MainMenu::USER_INFO.reset();
  MainMenu::userid.clear();
  PlayerInfo::LoginasFacebook = false;
  FBManager::PlName.clear();
  ZQAdsController::DisableADs = false;
}

// Scripted phone services installed into a test's runtime.
struct ScriptedPhone {
  explicit ScriptedPhone(Runtime& runtime)
      : social(std::make_shared<ScriptedSocialNetwork>()),
        device(std::make_shared<ScriptedDevice>()),
        ads(std::make_shared<ScriptedAds>()) {
    PhoneServices& services = PhoneServices::Of(runtime);
    services.social = social;
    runtime.SetService<Device>(device);
    services.ads = ads;
  }
  std::shared_ptr<ScriptedSocialNetwork> social;
  std::shared_ptr<ScriptedDevice> device;
  std::shared_ptr<ScriptedAds> ads;
};

}  // namespace velmora::login_test
