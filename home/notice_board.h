#pragma once
// The home screen's notice board: three tables of rows (promotions, events, missions)
// rebuilt from the start-up data. Each row's button opens its page: an event's link comes
// from the service, the promotion and mission rows keep their template's address. Only
// http and https addresses are opened; a link of any other kind, or none, opens nothing.

#include <optional>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {

class Button;
class Label;
class SceneObject;
class Table;

// What the three row kinds share.
class NoticeRow : public Component {
 public:
  std::string url;
  Handle<Label> Title;
  Handle<Label> Description;
  Handle<Button> ButtonLink;

  void onClickOpenLink();
  // Whether the row's link may be opened: an http or https address.
  static bool IsWebLink(const std::string& link);

  const MethodTable* Methods() const override;
};

class infoKhuyenMai : public NoticeRow {
 public:
  int idKhuyenmai = 0;
};

class infoSuKien : public NoticeRow {
 public:
  int idSukien = 0;
};

class infoNhiemVu : public NoticeRow {
 public:
  int idNhiemvu = 0;
};

class LoadDataManager : public Component {
 public:
  Handle<Table> TBKhuyenMai;
  Handle<Table> TBSuKien;
  Handle<Table> TBNhiemVu;
  std::optional<TemplateAsset> KhuyenMaiRow;
  std::optional<TemplateAsset> SuKienRow;
  std::optional<TemplateAsset> NhiemVuRow;
};

}  // namespace velmora
