#pragma once
// Scene builders of the cashier for the home screen's builder: the three panels (each
// hidden, with the "Main" box the hub's panel effect animates) and the purchase manager.
// Buttons call their methods by name on the panel's own object.
//
//   NapTienPanel        InGame_Nap
//     Main
//       BtnIAP          the in-app group: Pack1..Pack5 (IAPContent), each with "Label" and
//                       "Button/Animation/Label", pressing onPurchaseP1..P5
//       BtnSMS          SMS10, SMS15 (onSMS10, onSMS15), each with Message and Price labels
//       BtnCard         VT, MB, VN (the telco buttons), KhungChon, Menhgia (face-value
//                       list, label LB_menhgia), MaThe, SoSeri (inputs), BtnNapThe
//                       (DelayPurchase)
//       BtnPaypal       onPaypal
//       BtnVideo, BtnFanpage, BtnClose
//   PanelDoiThuong      PanelDoithe
//     Main              Value1..Value9 (each with its LbValue label), Telcos (byCard: Viettel,
//                       Mobile, Vina, Khungchon), Notice, MinCoin, MinCash, MyCoin, MyCash,
//                       Btn200k, Btn500k, BtnConfirm, BtnClose, CheckFB (PanelCheckFB), and
//                       the transfer form: IdInput, MoneyInput, NameShow, MoneyShow, BtnTransfer
//   PanelTransMoney     PanelTransMoney
//     Main              IdInput, MoneyInput, NameShow, MoneyShow, BtnTransfer, BtnClose
//   BillingManager      BillingManager (a root object; it keeps itself across scenes)

namespace velmora {

class BillingManager;
class InGame_Nap;
class PanelDoithe;
class PanelTransMoney;
class Runtime;
class SceneObject;

InGame_Nap* BuildInGameNap(SceneObject& parent);
PanelDoithe* BuildPanelDoithe(SceneObject& parent);
PanelTransMoney* BuildPanelTransMoney(SceneObject& parent);
BillingManager* BuildBillingManager(Runtime& runtime);

}  // namespace velmora
