#pragma once
// PanelDoithe: the reward-redemption panel. So far the packages it offers, which the home
// screen appends from each start-up reply.

#include <vector>

#include "platform/runtime/component.h"
#include "web/info_doi_the.h"

namespace velmora {

class PanelDoithe : public Component {
 public:
  std::vector<infoDoiThe> ListinfoDoithe;
};

}  // namespace velmora
