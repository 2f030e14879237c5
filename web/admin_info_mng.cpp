/*
 * Fills a record from a row of the service's start-up data and drives the news ticker's two
 * animation tracks. The ticker steps are also registered by name in a method table, so they can be
 * looked up by text as well as called directly.
 */
#include "web/admin_info_mng.h"

#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween_track.h"
#include "platform/widgets/label.h"
#include "web/json.h"

namespace velmora {

AdminInfoMNG AdminInfoMNG::FromRow(const JSON& row) {
  AdminInfoMNG info;
  info._info = row.ToString("info");
  info._telco = row.ToString("telco");
  info._showExchange = row.ToString("showexchange");
  info._showIAP = row.ToString("showaddcoin_iap");
  info._showSMS = row.ToString("showaddcoin_sms");
  info._showCard = row.ToString("showaddcoin_card");
  info._showPaypal = row.ToString("showaddcoin_paypal");
  info._1PlayerMaxFish = row.ToInt("nbfish1player");
  info._2PlayerMaxFish = row.ToInt("nbfish2player");
  info._3PlayerMaxFish = row.ToInt("nbfish3player");
  info._4PlayerMaxFish = row.ToInt("nbfish4player");
  info._info_important = row.ToString("info_important");
  return info;
}

void AdminInfoMNG::OnStart() { Log::Debug("Run run"); }

void AdminInfoMNG::AlphaSpriteON() {
  if (OpacityTrack* fade = SpriteAlpha.Get()) fade->RunForward();
  if (Label* label = infoLabel.Get()) {
    // The track is looked up on the label's own object; without one the text stays put while the
    // background still fades in.
    if (auto* move = label->Object().GetComponent<PositionTrack>()) move->RunForward();
  }
}

void AdminInfoMNG::onFinisTween() {
  // The text's position track is left as it is.
  if (OpacityTrack* fade = SpriteAlpha.Get()) fade->RunBackward();
}

const MethodTable* AdminInfoMNG::Methods() const {
  // Built once, on the first call, from a copy of the base table, so the inherited names stay
  // available.
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("onLOOPSP", &AdminInfoMNG::onLOOPSP)
                                       .Add("AlphaSpriteON", &AdminInfoMNG::AlphaSpriteON)
                                       .Add("onFinisTween", &AdminInfoMNG::onFinisTween);
  return &table;
}

}  // namespace velmora
