/*
 * Holds each request's callback until the test supplies an answer, then runs it on the caller's
 * stack. Sign-ins, graph requests and app requests each have a queue of unanswered callbacks
 * beside a log of what was asked, so answering shrinks the queue and leaves the log whole.
 * Initialise keeps just its latest callbacks, which can be fired repeatedly.
 */
#include "platform/social/scripted_social_network.h"

#include <algorithm>

namespace velmora {

void ScriptedSocialNetwork::Initialise(InitCallback on_init_complete, VisibilityCallback on_visibility) {
  ++initialise_calls_;
  on_init_complete_ = std::move(on_init_complete);
  on_visibility_ = std::move(on_visibility);
}

void ScriptedSocialNetwork::SignIn(std::vector<std::string> read_permissions, SignInCallback on_result) {
  login_requests_.push_back(std::move(read_permissions));
  pending_sign_ins_.push_back(std::move(on_result));
}

void ScriptedSocialNetwork::GraphGet(std::string path, GraphCallback on_result) {
  // The path is copied here and moved on the next line; in the other order the log would get a
  // moved-from string.
  graph_requests_.push_back(path);
  pending_graphs_.push_back({std::move(path), std::move(on_result)});
}

void ScriptedSocialNetwork::SendAppRequest(SocialAppRequest request, AppRequestCallback on_result) {
  app_requests_.push_back(std::move(request));
  pending_app_requests_.push_back(std::move(on_result));
}

void ScriptedSocialNetwork::SignOut() {
  ++sign_outs_;
  signed_in_ = false;
}

bool ScriptedSocialNetwork::CompleteInitialise() {
  // The count never falls, so after one Initialise each further call runs the callback again.
  if (initialise_calls_ == 0) return false;
  initialised_ = true;
  // A copy: the callback may initialise again and replace the stored one.
  InitCallback callback = on_init_complete_;
  if (callback) callback();
  return true;
}

bool ScriptedSocialNetwork::ChangeVisibility(bool shown) {
  VisibilityCallback callback = on_visibility_;
  if (!callback) return false;
  callback(shown);
  return true;
}

// Each answer takes its request out of the queue before the callback runs, since
// callbacks often ask for more (a login result asks for the profile and the picture).
bool ScriptedSocialNetwork::AnswerSignIn(const SocialSignInResult& result) {
  if (pending_sign_ins_.empty()) return false;
  SignInCallback callback = std::move(pending_sign_ins_.front());
  pending_sign_ins_.pop_front();
  // Set before the callback, which may ask IsSignedIn. Other outcomes leave the flag as it was: a
  // failed login does not sign the player out.
  if (result.outcome == SocialOutcome::Ok) signed_in_ = true;
  if (callback) callback(result);
  return true;
}

bool ScriptedSocialNetwork::AnswerGraph(const std::string& path, const SocialGraphResult& result) {
  // The first match wins, so two requests for one path are answered in the order asked.
  auto it = std::find_if(pending_graphs_.begin(), pending_graphs_.end(),
                         [&](const PendingGraph& pending) { return pending.path == path; });
  if (it == pending_graphs_.end()) return false;
  // Moved out first, since erasing the entry destroys its callback.
  GraphCallback callback = std::move(it->on_result);
  pending_graphs_.erase(it);
  if (callback) callback(result);
  return true;
}

bool ScriptedSocialNetwork::AnswerAppRequest(const SocialAppRequestResult& result) {
  if (pending_app_requests_.empty()) return false;
  AppRequestCallback callback = std::move(pending_app_requests_.front());
  pending_app_requests_.pop_front();
  if (callback) callback(result);
  return true;
}

std::vector<std::string> ScriptedSocialNetwork::PendingGraphPaths() const {
  std::vector<std::string> paths;
  for (const PendingGraph& pending : pending_graphs_) paths.push_back(pending.path);
  return paths;
}

}  // namespace velmora
