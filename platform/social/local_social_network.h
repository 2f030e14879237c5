#pragma once
// The social back-end of the desktop build: no network, one profile from the settings.
// Initialising and logging in always succeed; the profile path answers the profile's id and
// name, the picture path the bytes of its picture file. Callbacks are posted to the
// MainThreadQueue, so they run at its next drain; those still queued when this object is
// destroyed are dropped. Its own UI never covers the app, so visibility never changes.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime/main_thread_queue.h"
#include "platform/social/social_network.h"

namespace velmora {

struct LocalSocialProfile {
  std::string id;
  std::string name;
  std::filesystem::path picture;  // empty: the profile has no picture
};

class LocalSocialNetwork : public SocialNetwork {
 public:
  static constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;

  LocalSocialNetwork(MainThreadQueue& queue, LocalSocialProfile profile);

  void Initialise(InitCallback on_init_complete, VisibilityCallback on_visibility) override;
  bool IsInitialised() const override { return initialised_; }
  bool IsSignedIn() const override { return signed_in_; }
  void ReportAppActivated() override {}
  void SignIn(std::vector<std::string> read_permissions, SignInCallback on_result) override;
  void GraphGet(std::string path, GraphCallback on_result) override;
  void SendAppRequest(SocialAppRequest request, AppRequestCallback on_result) override;
  void SignOut() override;

 private:
  // Runs `work` at the next drain, unless this object is gone by then.
  void Later(std::function<void()> work);
  SocialGraphResult Answer(const std::string& path) const;

  MainThreadQueue& queue_;
  const LocalSocialProfile profile_;
  bool initialised_ = false;
  bool signed_in_ = false;
  int requests_sent_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace velmora
