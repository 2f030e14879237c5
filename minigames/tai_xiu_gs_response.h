#pragma once
// TaiXiuGSResponse: the Tài Xỉu room's command dispatcher. It decodes each command
// through DecodeTaiXiuMessage (checked against the room's cells and chips) and drives
// the room; an unknown command does nothing.

#include "session/gs_response.h"

namespace velmora {

class TaiXiuGSResponse : public GSResponse {
 public:
  void ExcuteCMD(KeyValueObjectPtr dataObj, const std::string& cmd, GameManager& table) override;
};

}  // namespace velmora
