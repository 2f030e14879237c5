/*
 * Creates the child "BG" of the panel with a black sprite and an input-blocking touch area, sized
 * once from the screen at the time of the call.
 */
#include "ui/modal_backdrop.h"

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "ui/display_size.h"

namespace velmora {

Sprite* AddModalBackdrop(SceneObject& panel, const std::string& atlas) {
  SceneObject* bg = panel.GetRuntime().CreateObject("BG", &panel);
  auto* sprite = bg->AddComponent<Sprite>();
  sprite->SetAtlas(atlas);
  sprite->SetSpriteName("BG");
  const ScreenSize screen = DisplaySize::Current();
  sprite->SetSize(screen.width * 2, screen.height * 2);
  // Alpha 0.6 lets 40% of what lies beneath show through.
  sprite->SetColor({0, 0, 0, 0.6f});
  bg->AddComponent<TouchArea>()->SetBlocksInput(true);
  return sprite;
}

}  // namespace velmora
