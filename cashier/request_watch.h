#pragma once
// The cashier's requests must never leave a panel waiting: a web-service operation that
// ends without calling back (no reply: the web client's time-out ended it, or a reply it
// could not read) still has to put the overlay away and give the controls back.

#include <functional>
#include <memory>

#include "platform/runtime/routine.h"

namespace velmora {

// Whether the operation's callback ran; the callback sets it.
using AnswerFlag = std::shared_ptr<bool>;

inline AnswerFlag NewAnswerFlag() { return std::make_shared<bool>(false); }

// Runs `request` to its end, then `no_answer` when its callback never ran. For the caller
// to start on the component that would have hosted the request.
Routine AnswerOrNoAnswer(Routine request, AnswerFlag answered, std::function<void()> no_answer);

}  // namespace velmora
