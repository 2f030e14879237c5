#pragma once
// VipUser: a VIP level of the older portal's user record.

#include <cstdint>
#include <string>

namespace velmora {

struct VipUser {
  int32_t idVip = 0;
  std::string nameVIP;
  int32_t levelVip = 0;
  int32_t point = 0;
};

}  // namespace velmora
