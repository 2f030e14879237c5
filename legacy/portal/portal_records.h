/*
 * Holds values in two kinds of class: plain ones, which copy member by member, and Components,
 * which can sit on a scene object. The fields are public and the setters merely assign, so writing
 * either way has the same effect, with no range check and no refresh of a widget. Text getters
 * return a reference into the record: it must not outlive the record, and it shows the new text
 * after a later set. Text setters take their argument by value and move it in. Numbers start at 0
 * and text empty, so an unfilled record looks like one filled with zeros.
 */
#pragma once
// Further records of the older portal API. No screen of this client creates, fills or
// reads them: they are declared with their fields and their accessors (each reads and
// writes the field of the same name) and nothing more. The scene components among them
// are the rows and views of templates this client does not have.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "legacy/portal/game_result_model.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/texture_view.h"

namespace velmora {

// A friend as a scene row, with the values next to the widgets that would show them. Nothing
// connects the two: after SetUserMoney the label txtMoney keeps its old text until some code
// writes it.
class FriendModel : public Component {
 public:
  std::string userId;
  std::string userName;
  int64_t userMoney = 0;
  // A number, not the picture; the view is `avatar` below, and SetUserAvatar leaves it as it is.
  int32_t userAvatar = 0;
  // This and the next three handles start empty and have no accessors. Get() has to be tested
  // before use, as GameResultModel::ShowData does with its labels.
  Handle<TextureView> avatar;
  Handle<Label> txtUsername;
  Handle<Label> txtMoney;
  Handle<Sprite> online;

  // The friend row's play button; it does nothing.
  void PlayTogether() {}

  const std::string& UserId() const { return userId; }
  void SetUserId(std::string value) { userId = std::move(value); }
  const std::string& UserName() const { return userName; }
  void SetUserName(std::string value) { userName = std::move(value); }
  int64_t UserMoney() const { return userMoney; }
  void SetUserMoney(int64_t value) { userMoney = value; }
  int32_t UserAvatar() const { return userAvatar; }
  void SetUserAvatar(int32_t value) { userAvatar = value; }
};

// The same four user values as FriendModel, but without Component and widgets, so it can be copied
// and kept in a container by value. The online state is a number here, where FriendModel has a
// sprite.
class FriendsModel {
 public:
  std::string userId;
  std::string userName;
  int64_t userMoney = 0;
  int32_t userAvatar = 0;
  // Stored as an integer and returned unchanged by IsOnline, which therefore is not limited to 0
  // and 1.
  int32_t isOnline = 0;

  const std::string& UserId() const { return userId; }
  void SetUserId(std::string value) { userId = std::move(value); }
  const std::string& UserName() const { return userName; }
  void SetUserName(std::string value) { userName = std::move(value); }
  int64_t UserMoney() const { return userMoney; }
  void SetUserMoney(int64_t value) { userMoney = value; }
  int32_t UserAvatar() const { return userAvatar; }
  void SetUserAvatar(int32_t value) { userAvatar = value; }
  int32_t IsOnline() const { return isOnline; }
  void SetIsOnline(int32_t value) { isOnline = value; }
};

// One game's counts for a player. The four counts are independent: no total is stored, and
// changing one adjusts no other. GameResultModel keeps similar counts and also derives a win rate,
// which leaves the give-ups out of its total; a rate made from these fields should do the same if
// the two are to agree.
class GameInformationModel {
 public:
  // Text, whereas GameResultModel::gameKind holds a game's id as a number; comparing the two needs
  // a conversion.
  std::string gameId;
  std::string gameName;
  int32_t gameNumberWins = 0;
  int32_t gameNumberLoses = 0;
  int32_t gameNumberDraws = 0;
  int32_t gameNumberGiveUp = 0;
  int32_t gameLevel = 0;

  const std::string& GameId() const { return gameId; }
  void SetGameId(std::string value) { gameId = std::move(value); }
  const std::string& GameName() const { return gameName; }
  void SetGameName(std::string value) { gameName = std::move(value); }
  int32_t GameNumberWins() const { return gameNumberWins; }
  void SetGameNumberWins(int32_t value) { gameNumberWins = value; }
  int32_t GameNumberLoses() const { return gameNumberLoses; }
  void SetGameNumberLoses(int32_t value) { gameNumberLoses = value; }
  int32_t GameNumberDraws() const { return gameNumberDraws; }
  void SetGameNumberDraws(int32_t value) { gameNumberDraws = value; }
  int32_t GameNumberGiveUp() const { return gameNumberGiveUp; }
  void SetGameNumberGiveUp(int32_t value) { gameNumberGiveUp = value; }
  int32_t GameLevel() const { return gameLevel; }
  void SetGameLevel(int32_t value) { gameLevel = value; }
};

// A ranking entry with an id, a level and counts but no money. The counts carry the prefix
// userNumber, where TopPlayerModel and GameInformationModel use gameNumber, so code that copies
// between them has to map the names.
class TopMasTerModel {
 public:
  std::string userName;
  std::string userId;
  // Text here, while FriendsModel and TopRichesModel keep the avatar as a number.
  std::string avatar;
  int32_t userNumberWins = 0;
  int32_t userNumberLoses = 0;
  int32_t userNumberDraws = 0;
  int32_t userNumberGiveUp = 0;
  int32_t userLevel = 0;

  const std::string& UserName() const { return userName; }
  void SetUserName(std::string value) { userName = std::move(value); }
  const std::string& UserId() const { return userId; }
  void SetUserId(std::string value) { userId = std::move(value); }
  const std::string& Avatar() const { return avatar; }
  void SetAvatar(std::string value) { avatar = std::move(value); }
  int32_t UserNumberWins() const { return userNumberWins; }
  void SetUserNumberWins(int32_t value) { userNumberWins = value; }
  int32_t UserNumberLoses() const { return userNumberLoses; }
  void SetUserNumberLoses(int32_t value) { userNumberLoses = value; }
  int32_t UserNumberDraws() const { return userNumberDraws; }
  void SetUserNumberDraws(int32_t value) { userNumberDraws = value; }
  int32_t UserNumberGiveUp() const { return userNumberGiveUp; }
  void SetUserNumberGiveUp(int32_t value) { userNumberGiveUp = value; }
  int32_t UserLevel() const { return userLevel; }
  void SetUserLevel(int32_t value) { userLevel = value; }
};

// A ranking entry with money, level and counts but no user id, so two entries with the same
// userName cannot be told apart by an id.
class TopPlayerModel {
 public:
  std::string userAvatar;
  std::string userName;
  int32_t userLevel = 0;
  // 32 bits wide, at most 2,147,483,647. The money in FriendsModel and TopRichesModel is 64 bits
  // wide, so an amount taken from there must be checked against this limit first: 3,000,000,000
  // would not fit.
  int32_t userMoney = 0;
  int32_t gameNumberWins = 0;
  int32_t gameNumberLoses = 0;
  int32_t gameNumberDraws = 0;
  int32_t gameNumberGiveUp = 0;

  const std::string& UserAvatar() const { return userAvatar; }
  void SetUserAvatar(std::string value) { userAvatar = std::move(value); }
  const std::string& UserName() const { return userName; }
  void SetUserName(std::string value) { userName = std::move(value); }
  int32_t UserLevel() const { return userLevel; }
  void SetUserLevel(int32_t value) { userLevel = value; }
  int32_t UserMoney() const { return userMoney; }
  void SetUserMoney(int32_t value) { userMoney = value; }
  int32_t GameNumberWins() const { return gameNumberWins; }
  void SetGameNumberWins(int32_t value) { gameNumberWins = value; }
  int32_t GameNumberLoses() const { return gameNumberLoses; }
  void SetGameNumberLoses(int32_t value) { gameNumberLoses = value; }
  int32_t GameNumberDraws() const { return gameNumberDraws; }
  void SetGameNumberDraws(int32_t value) { gameNumberDraws = value; }
  int32_t GameNumberGiveUp() const { return gameNumberGiveUp; }
  void SetGameNumberGiveUp(int32_t value) { gameNumberGiveUp = value; }
};

// A ranking entry by money, without game counts. The entry stores no position, so its rank has to
// come from its place in whatever list holds it.
class TopRichesModel {
 public:
  std::string userName;
  std::string userId;
  // 64 bits, so amounts beyond the 32-bit range of TopPlayerModel::userMoney are kept whole.
  int64_t userMoney = 0;
  int32_t userLevel = 0;
  int32_t userAvatar = 0;

  const std::string& UserName() const { return userName; }
  void SetUserName(std::string value) { userName = std::move(value); }
  const std::string& UserId() const { return userId; }
  void SetUserId(std::string value) { userId = std::move(value); }
  int64_t UserMoney() const { return userMoney; }
  void SetUserMoney(int64_t value) { userMoney = value; }
  int32_t UserLevel() const { return userLevel; }
  void SetUserLevel(int32_t value) { userLevel = value; }
  int32_t UserAvatar() const { return userAvatar; }
  void SetUserAvatar(int32_t value) { userAvatar = value; }
};

// One friend, in spite of the plural name; a list needs one object for each friend. Unlike
// FriendsModel it carries level and game counts, but no user id, money or online state, so the two
// cannot be matched by id.
class ListFriendsModel {
 public:
  // Text, unlike the numeric userAvatar of FriendModel and FriendsModel.
  std::string friendAvatar;
  std::string friendName;
  int32_t friendLevel = 0;
  int32_t friendNumberWins = 0;
  int32_t friendNumberDraws = 0;
  int32_t friendNumberLoses = 0;
  int32_t friendNumberGiveUp = 0;

  const std::string& FriendAvatar() const { return friendAvatar; }
  void SetFriendAvatar(std::string value) { friendAvatar = std::move(value); }
  const std::string& FriendName() const { return friendName; }
  void SetFriendName(std::string value) { friendName = std::move(value); }
  int32_t FriendLevel() const { return friendLevel; }
  void SetFriendLevel(int32_t value) { friendLevel = value; }
  int32_t FriendNumberWins() const { return friendNumberWins; }
  void SetFriendNumberWins(int32_t value) { friendNumberWins = value; }
  int32_t FriendNumberDraws() const { return friendNumberDraws; }
  void SetFriendNumberDraws(int32_t value) { friendNumberDraws = value; }
  int32_t FriendNumberLoses() const { return friendNumberLoses; }
  void SetFriendNumberLoses(int32_t value) { friendNumberLoses = value; }
  int32_t FriendNumberGiveUp() const { return friendNumberGiveUp; }
  void SetFriendNumberGiveUp(int32_t value) { friendNumberGiveUp = value; }
};

// One event with its texts, its money and its numeric classification. Banner and icon are kept as
// text; setting them loads no picture.
class EventsModel {
 public:
  // A number, unlike the text ids of the user, game and mail records. As 0 is also the starting
  // value, it does not show whether the id was set.
  int32_t eventId = 0;
  std::string eventName;
  std::string eventBanner;
  std::string eventIcon;
  int64_t moneyEvent = 0;
  std::string gameKey;
  // This and dateOfWeek are bare integers without an enum or a range check, so a reader has to
  // cope with values it does not know.
  int32_t eventType = 0;
  int32_t dateOfWeek = 0;

  int32_t EventId() const { return eventId; }
  void SetEventId(int32_t value) { eventId = value; }
  const std::string& EventName() const { return eventName; }
  void SetEventName(std::string value) { eventName = std::move(value); }
  const std::string& EventBanner() const { return eventBanner; }
  void SetEventBanner(std::string value) { eventBanner = std::move(value); }
  const std::string& EventIcon() const { return eventIcon; }
  void SetEventIcon(std::string value) { eventIcon = std::move(value); }
  int64_t MoneyEvent() const { return moneyEvent; }
  void SetMoneyEvent(int64_t value) { moneyEvent = value; }
  const std::string& GameKey() const { return gameKey; }
  void SetGameKey(std::string value) { gameKey = std::move(value); }
  int32_t EventType() const { return eventType; }
  void SetEventType(int32_t value) { eventType = value; }
  int32_t DateOfWeek() const { return dateOfWeek; }
  void SetDateOfWeek(int32_t value) { dateOfWeek = value; }
};

// A user's identity with a list of game results. The results are held by shared pointer, so
// copying this record copies the pointers: a count changed through one copy is seen through the
// other. Separate results need new GameResultModel objects.
class UserInformationModel {
 public:
  std::string externalID;
  std::string userName;
  std::string userCode;
  std::string userAvatar;
  // Money as text, where the other user records use integers. It has to be parsed before any
  // arithmetic, and its starting value, the empty text, is not a number.
  std::string userMoney;
  std::vector<std::shared_ptr<GameResultModel>> gameResult;

  const std::string& ExternalID() const { return externalID; }
  void SetExternalID(std::string value) { externalID = std::move(value); }
  const std::string& UserName() const { return userName; }
  void SetUserName(std::string value) { userName = std::move(value); }
  const std::string& UserCode() const { return userCode; }
  void SetUserCode(std::string value) { userCode = std::move(value); }
  const std::string& UserAvatar() const { return userAvatar; }
  void SetUserAvatar(std::string value) { userAvatar = std::move(value); }
  const std::string& UserMoney() const { return userMoney; }
  void SetUserMoney(std::string value) { userMoney = std::move(value); }
  // The const covers the vector, not what it points to: a caller cannot add or remove results
  // through this reference but can still change the counts inside one.
  const std::vector<std::shared_ptr<GameResultModel>>& GameResult() const { return gameResult; }
  // Replaces the whole list, the four initial results included. The new list may have any length
  // and may hold null pointers, so readers should go by its size and test the entries rather than
  // count on four.
  void SetGameResult(std::vector<std::shared_ptr<GameResultModel>> value) { gameResult = std::move(value); }

  // Made with four empty results.
  UserInformationModel() {
    // Each pass makes an object of its own. Filling the vector with four copies of one pointer
    // would make a win written to one result appear in all four.
    for (int i = 0; i < 4; ++i) gameResult.push_back(std::make_shared<GameResultModel>());
  }
};

// One mail, with all five values as text, the read mark and the date included. Sorting by mailDate
// therefore compares characters, which matches time order only if the text format does.
class UserMailModel {
 public:
  std::string mailId;
  std::string mailTitle;
  std::string mailContent;
  // A mark such as "0" is non-empty text, so a test for emptiness would not tell read from unread;
  // the value itself has to be compared.
  std::string mailIsRead;
  std::string mailDate;

  const std::string& MailId() const { return mailId; }
  void SetMailId(std::string value) { mailId = std::move(value); }
  const std::string& MailTitle() const { return mailTitle; }
  void SetMailTitle(std::string value) { mailTitle = std::move(value); }
  const std::string& MailContent() const { return mailContent; }
  void SetMailContent(std::string value) { mailContent = std::move(value); }
  const std::string& MailIsRead() const { return mailIsRead; }
  void SetMailIsRead(std::string value) { mailIsRead = std::move(value); }
  const std::string& MailDate() const { return mailDate; }
  void SetMailDate(std::string value) { mailDate = std::move(value); }
};

// Nine values kept as text, the numeric-sounding ones too. Nothing is parsed on setting, so text
// that is not a number is noticed only when a reader converts it.
class fishInfo : public Component {
 public:
  std::string fishid;
  std::string fishname;
  std::string fishvalue;
  std::string fishscale;
  std::string fishmovespeed;
  std::string fishrotatespeed;
  std::string fishprobability;
  std::string fishfrequency;
  std::string fishdepth;

  // In C++ a member function cannot share its name with a data member, so the getters here need
  // the underscore as long as the fields have the plain names.
  const std::string& _fishid() const { return fishid; }
  void Set_fishid(std::string value) { fishid = std::move(value); }
  const std::string& _fishname() const { return fishname; }
  void Set_fishname(std::string value) { fishname = std::move(value); }
  const std::string& _fishvalue() const { return fishvalue; }
  void Set_fishvalue(std::string value) { fishvalue = std::move(value); }
  const std::string& _fishscale() const { return fishscale; }
  void Set_fishscale(std::string value) { fishscale = std::move(value); }
  const std::string& _fishmovespeed() const { return fishmovespeed; }
  void Set_fishmovespeed(std::string value) { fishmovespeed = std::move(value); }
  const std::string& _fishrotatespeed() const { return fishrotatespeed; }
  void Set_fishrotatespeed(std::string value) { fishrotatespeed = std::move(value); }
  const std::string& _fishprobability() const { return fishprobability; }
  void Set_fishprobability(std::string value) { fishprobability = std::move(value); }
  const std::string& _fishfrequency() const { return fishfrequency; }
  void Set_fishfrequency(std::string value) { fishfrequency = std::move(value); }
  const std::string& _fishdepth() const { return fishdepth; }
  void Set_fishdepth(std::string value) { fishdepth = std::move(value); }
};

// A user record as a component. It shares its name with the static PortalState::User, from which
// FormBase takes the signing id; the qualifier tells the two apart.
class User : public Component {
 public:
  std::string idUser;
  std::string userName;
  int32_t idAvatar = 0;
  // 64 bits, so it takes the amounts of FriendsModel and TopRichesModel without narrowing.
  int64_t money = 0;

  const std::string& IdUser() const { return idUser; }
  void SetIdUser(std::string value) { idUser = std::move(value); }
  const std::string& UserName() const { return userName; }
  void SetUserName(std::string value) { userName = std::move(value); }
  int32_t IdAvatar() const { return idAvatar; }
  void SetIdAvatar(int32_t value) { idAvatar = value; }
  int64_t Money() const { return money; }
  void SetMoney(int64_t value) { money = value; }
};

// A component around a single enum value, which it stores and returns without acting on it.
class TestSerialzable : public Component {
 public:
  // The numbers are written out, so reordering the names would not change a value stored as an
  // integer.
  enum class ABC { Tiled = 0, Simple = 1 };
  // Starts as Tiled, whose value is 0, so the default cannot be told from a deliberate Tiled.
  ABC _type = ABC::Tiled;

  ABC type() const { return _type; }
  void SetType(ABC value) { _type = value; }
};

}  // namespace velmora
