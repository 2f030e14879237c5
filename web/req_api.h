#pragma once
// ReqAPI: the web-service client. Every operation is one HTTP POST whose parameters
// travel as URL path segments (each percent-encoded as one segment) plus a small form
// ending with "secret_key"; the reply is the JSON envelope {"error", "message", "data"}.
// The seven money operations end their URL with an MD5 digest that binds the values to
// the player's rolling key.
//
// An operation returns a routine and sends nothing until the caller starts it on one of
// its own components. The request belongs to that routine: when the host component goes
// (the screen closed, the scene changed) the routine ends, the request is abandoned and
// the callback never runs. A callback runs at most once. A request that never answers
// ends by the HTTP time-out ("web.timeout_seconds") as a transport failure.
//
// No reply, or a reply that is not a JSON object, is a failure: the operations that
// answer with the message alone call back false with an empty message, and so does
// Spining (whose wheel waits on it), also for a reply without its result; the others do
// not call back. What each operation answers is in docs/web.md.
//
// The client stores nothing: the callers keep the records and rolling keys they receive.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/http_client.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/runtime.h"
#include "web/all_data_reader.h"
#include "web/list_leader_board.h"
#include "web/mail_list.h"
#include "web/slot_history.h"
#include "web/user_data.h"

namespace velmora {

class ReqAPI : public Component {
 public:
  using BoolTextDone = std::function<void(bool, std::string)>;
  using BoolTwoTextsDone = std::function<void(bool, std::string, std::string)>;
  using BoolTextsDone = std::function<void(bool, std::vector<std::string>)>;
  using TextDone = std::function<void(std::string)>;
  using SpinDone = std::function<void(bool, std::string, std::string, int)>;
  using MailsDone = std::function<void(std::vector<MailList>)>;
  using LeaderBoardDone = std::function<void(std::vector<ListLeaderBoard>)>;
  using SlotHistoryDone = std::function<void(std::vector<slotHistory>)>;
  using UserDone = std::function<void(UserData)>;
  using TransferDone = std::function<void(std::optional<UserData>, std::string)>;
  // What became of the credit of a purchase. Credited: the reply proved the new balance,
  // the texts are the coins and the key. Refused: the service said no, the first text is
  // its message. NotConfirmed: no reply, an unreadable one, one without the player object
  // or one whose proof failed: the service may or may not have credited it.
  enum class CreditOutcome { Credited, Refused, NotConfirmed };
  using CreditDone = std::function<void(CreditOutcome, std::string, std::string)>;
  // The all-data reply as text, empty when none came.
  using AllDataText = std::function<void(const std::string&)>;

  // Set once the client exists; Instance() makes it when there is none.
  static Handle<ReqAPI> instance;
  // The client, created on a persistent object of the current runtime when absent.
  static ReqAPI& Instance();

  [[nodiscard]] Routine SendLanguage(std::string _userID, std::string _languageid, BoolTwoTextsDone callback);
  [[nodiscard]] Routine GetMailBox(std::string _userID, MailsDone acListMail);
  [[nodiscard]] Routine OpenMail(std::int32_t MailID, BoolTwoTextsDone callback);
  [[nodiscard]] Routine DeleteMail(std::int32_t MailID, BoolTextDone callback);
  [[nodiscard]] Routine NhapGiftcode(std::string _userID, std::string _giftcode, BoolTextDone callback);
  [[nodiscard]] Routine Userrate(std::string UserID, TextDone callback);
  [[nodiscard]] Routine OnlineReward(std::string _userID, std::string _timeOnline, BoolTextDone callback);
  [[nodiscard]] Routine Spining(std::string _userID, SpinDone callback);
  [[nodiscard]] Routine BuySpin(std::string _userID, std::string _luotquay, BoolTextsDone callback);
  [[nodiscard]] Routine Rename(std::string _userID, std::string _newName, BoolTwoTextsDone callback);
  [[nodiscard]] Routine NapTheCao(std::string _gameName, std::string _nhaMang, std::string _Mathe,
                                  std::string _soSeri, std::string _Menhgia, std::string _userID,
                                  BoolTextDone callback);
  [[nodiscard]] Routine GetLeaderBoard(std::string _type, std::string _datetime, std::string _fishtype,
                                       LeaderBoardDone aList);
  [[nodiscard]] Routine SaveData(std::string _userID, std::string _score, std::string _nbFish, BoolTextDone callback);
  [[nodiscard]] Routine Exchange(std::string _userID, std::string _type, std::string _value, std::string _telco,
                                 BoolTextsDone callback);
  [[nodiscard]] Routine UpdateInfo(std::string _userID, std::string _mail, std::string _phone, BoolTextDone callback);
  // The start-up bootstrap: the reply is read by AllDataReader, which calls the ten
  // callbacks in this order as the reply carries each part.
  [[nodiscard]] Routine GetAllData(std::string _userID, std::string _userNAME,
                                   decltype(AllDataReader::aPlayerInfo) aPlayerInfo,
                                   decltype(AllDataReader::aListPromotion) aListPromotion,
                                   decltype(AllDataReader::aListEvent) aListEvent,
                                   decltype(AllDataReader::aListMission) aListMission,
                                   decltype(AllDataReader::aDaily) aDaily,
                                   decltype(AllDataReader::aQuayso) aQuayso,
                                   decltype(AllDataReader::aOnlineTime) aOnlineTime,
                                   decltype(AllDataReader::aAdminInfo) aAdminInfo,
                                   decltype(AllDataReader::aDoiThe) aDoiThe,
                                   decltype(AllDataReader::aNap) aNap);
  // The same request with the reply handed over as text (logged first, its keys masked).
  [[nodiscard]] Routine GetAllData(std::string _userID, std::string _userNAME, AllDataText reader);
  [[nodiscard]] Routine TransferMoney(std::string _UserID, std::string _TargetID, std::string _Money,
                                      TransferDone callback);
  [[nodiscard]] Routine GetUserInfo(std::string _userID, UserDone callback);
  [[nodiscard]] Routine IAPMoneyPlus(std::string _userID, std::string _menhgia, std::string _oderID,
                                     std::string _secureKey, CreditDone aSuccess);
  [[nodiscard]] Routine VideoRewarded(std::string _userID, std::string _menhgia, std::string _secureKey,
                                      BoolTwoTextsDone aSuccess);
  [[nodiscard]] Routine Paypal(std::string _userID, BoolTextDone callback);
  [[nodiscard]] Routine ChangeAvatar(std::string _userID, std::string _avatarID, BoolTextDone callback);
  [[nodiscard]] Routine QuaySlot(std::string _userID, std::string _lines, std::string _bet_per_line,
                                 std::string _stringwin, std::string _coinwin, BoolTwoTextsDone callback);
  [[nodiscard]] Routine SlotHistory(std::string _ID, SlotHistoryDone aListHistory);

  // The one HTTP client every operation sends through; polled once per frame.
  HttpClient& Http() { return *http_; }

  // What the client can tell of the rolling key the service expects. The key in the
  // player record is known to be the current one while every signed request since the
  // record was last read (the bootstrap) got a readable 2xx reply and none is on its way;
  // a signed request that lost its reply (no reply, an unreadable one, another status, a
  // credit whose proof failed, or its host went before it was read) may have rolled the
  // key on the service, so it is in doubt until the record is read again.
  class KeyWatch {
   public:
    struct Ticket {
      bool key_current = false;  // when it was sent
      std::uint64_t number = 0;  // of signed requests sent so far, this one included
    };
    // A signed request is sent / its reply is read (false: no reply it could take a key from).
    Ticket Signing();
    void SignedEnded(bool reply_read);
    // Whether the key a signed request went with was the current one from its sending to
    // its reply: the key was known then and no other signed request was on its way or
    // sent since. Only then is a refusal of it the service's answer to the request itself.
    bool KeyWasCurrent(const Ticket& ticket) const;
    // A read of the player record is sent / brought the record back.
    Ticket Reading() const;
    void RecordRead(const Ticket& ticket);
    bool KeyKnown() const { return !in_doubt_ && pending_ == 0; }

   private:
    std::uint64_t sent_ = 0;
    int pending_ = 0;
    bool in_doubt_ = false;
  };
  KeyWatch& Key() { return key_; }

 protected:
  void OnWake() override;
  void OnDestroyed() override;

 private:
  std::unique_ptr<HttpClient> http_;
  FrameHookId poll_hook_;
  KeyWatch key_;
};

}  // namespace velmora
