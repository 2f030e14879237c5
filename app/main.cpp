#include "platform/runtime/log.h"

int main() {
  velmora::Log::Info("velmora: starting");
  return 0;
}
