/*
 * Hands out the social network, the device and the ads service of the current runtime, and
 * installs local versions of them and of the store. The social network and the ads sit in
 * PhoneServices itself, while the device and the store are registered with the runtime directly.
 * The getters look up the runtime on every call and return null when there is none.
 */
#include "ui/phone_services.h"

#include "platform/ads/local_ads.h"
#include "platform/device/desktop_device.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/settings.h"
#include "platform/social/local_social_network.h"
#include "platform/store/local_store.h"

namespace velmora {

PhoneServices& PhoneServices::Of(Runtime& runtime) {
  return runtime.Service<PhoneServices>([] { return new PhoneServices; });
}

namespace {

const PhoneServices* CurrentServices() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime == nullptr ? nullptr : runtime->FindService<PhoneServices>();
}

}  // namespace

SocialNetwork* PhoneServices::Social() {
  const PhoneServices* services = CurrentServices();
  // The shared pointer in PhoneServices keeps ownership, so the result is valid only until that
  // slot is replaced or cleared.
  return services == nullptr ? nullptr : services->social.get();
}

Device* PhoneServices::GetDevice() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime == nullptr ? nullptr : runtime->FindService<Device>();
}

AdsService* PhoneServices::Ads() {
  const PhoneServices* services = CurrentServices();
  return services == nullptr ? nullptr : services->ads.get();
}

void InstallLocalPhoneServices(Runtime& runtime, const std::filesystem::path& data_dir) {
  const Settings& settings = CurrentSettings();
  PhoneServices& services = PhoneServices::Of(runtime);
  LocalSocialProfile profile{settings.Get("social.profile_id"), settings.Get("social.profile_name"), {}};
  services.social = std::make_shared<LocalSocialNetwork>(runtime.MainQueue(), std::move(profile));
  // Registered under the interface type, because GetDevice asks for Device and not for
  // DesktopDevice.
  runtime.SetService<Device>(std::make_shared<DesktopDevice>(data_dir));
  services.ads = std::make_shared<LocalAds>();
  // The purchase manager finds the store as the runtime's Store service.
  runtime.SetService<Store>(std::make_shared<LocalStore>(runtime.MainQueue(), data_dir));
}

}  // namespace velmora
