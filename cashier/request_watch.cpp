/*
 * Detects a request that ended silently by reading, after it finishes, a flag its callback would
 * have set.
 */
#include "cashier/request_watch.h"

#include <utility>

namespace velmora {

Routine AnswerOrNoAnswer(Routine request, AnswerFlag answered, std::function<void()> no_answer) {
  co_await std::move(request);
  if (!*answered && no_answer) no_answer();
}

}  // namespace velmora
