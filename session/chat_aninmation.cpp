/*
 * Plays sets of still frames on one shared picture, as routines that wait between frames.
 * StartAnimationChat is the way in: it checks the index and starts Play, which shows the image,
 * runs the frames and hides the image again. Demonstrate, begun by OnStart, goes through the sets
 * by the same call and then sleeps until that set should be over. Both routines hold handles and
 * look them up again after a wait, because the component may be gone by then.
 */
#include "session/chat_aninmation.h"

#include "platform/runtime/scene_object.h"
#include "platform/widgets/sprite.h"

namespace velmora {

namespace {

void ShowImage(const Handle<Sprite>& image, bool shown) {
  if (Sprite* sprite = image.Get()) sprite->Object().SetActive(shown);
}

}  // namespace

const MethodTable* ChatAninmation::Methods() const {
  static const MethodTable table =
      MethodTable(Component::Methods()).Add("StartAnimationChat", &ChatAninmation::StartAnimationChat);
  return &table;
}

void ChatAninmation::OnStart() { StartRoutine(Demonstrate(Handle<ChatAninmation>(this))); }

void ChatAninmation::StartAnimationChat(int indexChat) {
  // The negative test comes first, since a negative index cast to size_t would turn into a huge
  // number.
  if (indexChat < 0 || static_cast<size_t>(indexChat) >= itemChat.size()) return;
  StartRoutine(Play(Handle<ChatAninmation>(this), itemChat[indexChat]));
}

Routine ChatAninmation::Play(Handle<ChatAninmation> self, Handle<AnimationItem> item) {
  ChatAninmation* chat = self.Get();
  AnimationItem* frames = item.Get();
  if (chat == nullptr || frames == nullptr) co_return;
  ShowImage(chat->imgChat, true);
  if (Sprite* sprite = chat->imgChat.Get()) sprite->Object().SetLocalRotation({0, 0, static_cast<float>(frames->rotation)});
  const int passes = frames->loop;
  // Passes, frames and timing are copied before the first wait, so the set may change or vanish
  // while it plays.
  const std::vector<SpriteAsset> sprites = frames->listImageItemp;
  // For example, a time of 1 with two frames gives 0.5 s each; an empty list gives 0 and avoids a
  // division by zero.
  const double perFrame = sprites.empty() ? 0 : frames->time / static_cast<double>(sprites.size());
  for (int pass = 0; pass < passes && !sprites.empty(); ++pass) {
    for (const SpriteAsset& frame : sprites) {
      if (ChatAninmation* live = self.Get()) {
        if (Sprite* sprite = live->imgChat.Get()) {
          sprite->SetAtlas(frame.atlas);
          sprite->SetSpriteName(frame.name);
        }
      }
      co_await Seconds(perFrame);
    }
  }
  if (ChatAninmation* live = self.Get()) ShowImage(live->imgChat, false);
}

Routine ChatAninmation::Demonstrate(Handle<ChatAninmation> self) {
  for (int pass = 0; pass < kDemoPasses; ++pass) {
    ChatAninmation* chat = self.Get();
    if (chat == nullptr) co_return;
    for (size_t i = 0; i < chat->itemChat.size(); ++i) {
      ChatAninmation* live = self.Get();
      if (live == nullptr) co_return;
      AnimationItem* item = i < live->itemChat.size() ? live->itemChat[i].Get() : nullptr;
      if (item == nullptr) continue;
      // Play runs beside this routine, so the wait covers its full length plus a second's pause:
      // time 1 and loop 2 give 3 s.
      const double wait = static_cast<double>(item->time) * item->loop + 1;
      live->StartAnimationChat(static_cast<int>(i));
      co_await Seconds(wait);
    }
  }
}

}  // namespace velmora
