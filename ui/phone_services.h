#pragma once
// PhoneServices: the phone's social network and ads back-ends as the login screen, the
// home screen and the ads wrapper reach them, beside the runtime's device service. They belong to the runtime (one set per
// runtime, gone with it, after its objects), so each test installs its own scripted ones and
// nothing leaks between tests. A screen that finds a service missing logs it and carries on
// without it.

#include <filesystem>
#include <memory>

#include "platform/ads/ads_service.h"
#include "platform/device/device.h"
#include "platform/social/social_network.h"

namespace velmora {

class Runtime;

class PhoneServices {
 public:
  std::shared_ptr<SocialNetwork> social;
  std::shared_ptr<AdsService> ads;

  // The services of `runtime`, made empty on first use.
  static PhoneServices& Of(Runtime& runtime);
  // The current runtime's; null when there is no runtime or the service is not installed.
  static SocialNetwork* Social();
  // The runtime's device service (`Runtime::Service<Device>`), shared with the boot.
  static Device* GetDevice();
  static AdsService* Ads();
};

// The desktop back-ends: the local social network with the one profile of the settings
// "social.profile_id" and "social.profile_name", the desktop device keeping its id in
// `data_dir`, the local ads service, and the local store (the runtime's `Store` service)
// keeping its open purchases in `data_dir`. For the app, once its runtime exists.
void InstallLocalPhoneServices(Runtime& runtime, const std::filesystem::path& data_dir);

}  // namespace velmora
