#pragma once
// APILinked: the web service's addresses. The base is the setting "web.base_url"
// (scheme, host and "/servicevelmora"); each operation's address is the base, "/", its
// path and "/", to which the operation appends its URL segments.

#include <string>

namespace velmora {

class APILinked {
 public:
  static std::string Linksv();

  static std::string linkSendLanguage() { return Link("changelanguage"); }
  static std::string linkMailbox() { return Link("allmailbox"); }
  static std::string linkOpenMail() { return Link("mailboxrecieved"); }
  static std::string linkDeleteMail() { return Link("deletemail"); }
  static std::string linkNhapGiftcode() { return Link("usegiftcode"); }
  static std::string linkUserrate() { return Link("userrate"); }
  static std::string linkOnlineReward() { return Link("onlinereward"); }
  static std::string linkSpin() { return Link("spin"); }
  static std::string linkMuaSpin() { return Link("buynbspin"); }
  static std::string linkRename() { return Link("changename"); }
  static std::string linkNapTheCao() { return Link("cardmoney"); }
  static std::string linkLeaderBoard() { return Link("leaderboard"); }
  static std::string linkSaveData() { return Link("savedata"); }
  static std::string linkDoiThuong() { return Link("exchange"); }
  static std::string linkUpdateinfo() { return Link("updateuserinfo"); }
  static std::string linkGetAllData() { return Link("getdata"); }
  static std::string linkTransferMoney() { return Link("transfermoney"); }
  static std::string linkGetUserInfo() { return Link("getuserinfo"); }
  static std::string linkCongtiepIAP() { return Link("congtieniap"); }
  static std::string linkVideoRewarded() { return Link("videorewarded"); }
  static std::string linkPaypal() { return Link("paypal"); }
  static std::string linkChangeAvatar() { return Link("changeavatar"); }
  static std::string linkQuaySlot() { return Link("slotresult"); }
  static std::string linkSlotHistory() { return Link("slothistory"); }

  // Addresses the service offers that no operation of the client uses.
  static std::string linkPostScore() { return Link("savedata"); }
  static std::string linkgetBoss() { return Link("getboss"); }
  static std::string linksaveDataBoss() { return Link("savedataboss"); }
  static std::string linkKilledboss() { return Link("deadandresetboss"); }

  // The current UTC time in whole seconds since 1970-01-01, as decimal text.
  static std::string GetTimesTamp();

 private:
  static std::string Link(const char* path) { return Linksv() + "/" + path + "/"; }
};

}  // namespace velmora
