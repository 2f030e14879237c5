#pragma once
// A social back-end for tests: records every call and answers nothing by itself. The test
// completes initialisation, changes visibility and answers each login, graph request and
// app request when it wants; the callback runs inside that answer call.

#include <deque>
#include <string>
#include <vector>

#include "platform/social/social_network.h"

namespace velmora {

class ScriptedSocialNetwork : public SocialNetwork {
 public:
  void Initialise(InitCallback on_init_complete, VisibilityCallback on_visibility) override;
  bool IsInitialised() const override { return initialised_; }
  bool IsSignedIn() const override { return signed_in_; }
  void ReportAppActivated() override { ++activations_; }
  void SignIn(std::vector<std::string> read_permissions, SignInCallback on_result) override;
  void GraphGet(std::string path, GraphCallback on_result) override;
  void SendAppRequest(SocialAppRequest request, AppRequestCallback on_result) override;
  void SignOut() override;

  // Cues. Each returns false when there was nothing to answer.
  bool CompleteInitialise();  // marks initialised and runs the latest init callback
  bool ChangeVisibility(bool shown);
  // Answers the oldest login; an Ok result logs the player in.
  bool AnswerSignIn(const SocialSignInResult& result);
  // Answers the oldest graph request for exactly this path.
  bool AnswerGraph(const std::string& path, const SocialGraphResult& result);
  bool AnswerAppRequest(const SocialAppRequestResult& result);

  // State as a previous run would have left it (a login that outlived the screen).
  void set_initialised(bool initialised) { initialised_ = initialised; }
  void set_signed_in(bool signed_in) { signed_in_ = signed_in; }

  // Records.
  int initialise_calls() const { return initialise_calls_; }
  int activations() const { return activations_; }
  int sign_outs() const { return sign_outs_; }
  const std::vector<std::vector<std::string>>& sign_in_requests() const { return login_requests_; }
  const std::vector<std::string>& graph_requests() const { return graph_requests_; }
  const std::vector<SocialAppRequest>& app_requests() const { return app_requests_; }
  size_t pending_sign_ins() const { return pending_sign_ins_.size(); }
  std::vector<std::string> PendingGraphPaths() const;
  size_t pending_app_requests() const { return pending_app_requests_.size(); }

 private:
  struct PendingGraph {
    std::string path;
    GraphCallback on_result;
  };

  bool initialised_ = false;
  bool signed_in_ = false;
  int initialise_calls_ = 0;
  int activations_ = 0;
  int sign_outs_ = 0;
  InitCallback on_init_complete_;
  VisibilityCallback on_visibility_;
  std::vector<std::vector<std::string>> login_requests_;
  std::vector<std::string> graph_requests_;
  std::vector<SocialAppRequest> app_requests_;
  std::deque<SignInCallback> pending_sign_ins_;
  std::deque<PendingGraph> pending_graphs_;
  std::deque<AppRequestCallback> pending_app_requests_;
};

}  // namespace velmora
