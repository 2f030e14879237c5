#pragma once
// Scene builder of the home screen's mail box and gift code, notice board and daily bonus,
// option menu with settings and feedback, lobby chat with its side panel, leaderboard and
// level counter, for the home screen's builder to call. Everything is built under `home`
// and wired to its MainMenu:
//
//   PanelListMail        MailPopupControl; Main/Scroll/Grid (GridView[0]), Main/BtnClose,
//                        _popup_seemail: Main/_title, _content, _btnOK (label _textOK), _btnCancel
//   MailNotification     the mail badge (hidden)
//   PanelGiftCode        Main/CodeInput (input, its Label), Main/BtnOK, Main/BtnCancel
//   PanelLoadData        LoadDataManager: Main/TBKhuyenMai, TBSuKien, TBNhiemVu, BtnClose
//   PronNotification     the notice badge (hidden)
//   DailyBonusPanel      DailyManager: Main/Day1..Day7 (Reward, Stamp), Main/BtnClose
//   OptionMenu/OptionGroup  the drop-down menu's buttons, under the menu's clip; BtnOption gets its sprite "Icon"
//   PanelSetting         Main/inviteToggle, BtnMusicOn, BtnMusicOff, SliderSound, ListQuality,
//                        BtnDone, BtnClose
//   GopYPanel            GopY: Main/MailTitle, Main/MailContent, BtnSend, BtnClose
//   OldPanels            the older forms: gopYPanel (mailSubject, mailBody), CardPanel
//                        (sothe, soserial), btnSMS, "Label - Name"
//   MenuEffect           the chat: BG, Chatinput, TextList, BtnSend
//   ChatPanel            the second side panel, BtnClose -> onCloseChat
//   PanelLeaderboard     LeaderboardManager: Main/MovingPanel (kinds, SelectGO, BtnFishSelect,
//                        BtnSort), Main/SelectPanel (BtnShowSelect), Main/LoadPlace, Title,
//                        PanelSelectFish (fish items), BtnClose
//   LevelUpEffect        the level counter (persistent) and its popup LvUpPanel
//   PlayerLevel, Camera, GameNameLogo
//
// Templates "Home/MailRow", "Home/PromotionRow", "Home/EventRow", "Home/MissionRow" and
// "Home/LeaderboardRow" are registered when absent.

namespace velmora {

class MainMenu;
class SceneObject;

MainMenu* BuildHomeExtras(SceneObject& home);

}  // namespace velmora
