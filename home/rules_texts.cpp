/*
 * Builds the text of a game's rules from fixed Vietnamese strings, chosen by the name of the
 * carousel item. `RulesText` picks one function per game, and each of these hands its opening, a
 * separator and its items to `Items`, which joins them and puts the mark before each item. Nothing
 * is kept between calls: a call builds a new string, which the caller owns.
 */
#include "home/rules_texts.h"

#include <initializer_list>

namespace velmora {
namespace {

// The opening, then every item behind the separator and the mark.
std::string Items(std::string opening, std::string_view separator, std::initializer_list<std::string_view> items) {
  std::string text = std::move(opening);
  // Must be read before the loop adds anything. With an empty opening the first item starts the
  // text without a separator: items a and b give mark, a, separator, mark, b. With an opening the
  // separator also comes before the first item, which moves that item to a line of its own.
  bool first = text.empty();
  for (std::string_view item : items) {
    if (!first) text += separator;
    first = false;
    text += kRuleItemMark;
    text += item;
  }
  return text;
}

constexpr std::string_view kLine = "\n";
// The tab follows the line break, so it indents an item only where a separator precedes it; the
// first item of a text without an opening is not indented.
constexpr std::string_view kLineTab = "\n\t";

std::string Cao() {
  // Literals side by side without a comma join into one item, so there are two items here. An
  // extra comma would begin a new item with its own mark, a missing one would merge two items.
  return Items("[FFB400][b]Cách chơi:[/b][-] Kỹ năng chơi bài cào online", kLine,
               {"Một người làm cái chia bài. Trước khi chia bài, mọi người đặt cược bằng mức cược đã định cho ván chơi.",
                "Mọi người, kể cả nhà cái, được chia 3 lá. Các lá từ 2 đến 10 tính theo giá trị của lá, J, Q và K tính "
                "10 điểm, lá át tính 1 điểm. Tổng từ 10 đến 19 tính là 0 đến 9 điểm, tổng từ 20 đến 29 cũng vậy."});
}

std::string XiPe() {
  return Items("", kLineTab,
               {"Trước khi bắt đầu một ván xì tố, mọi người đóng một mức cược sàn nhỏ bằng nhau.",
                "Mỗi người được chia 2 lá: một lá úp và một lá ngửa (có nơi cho phép chọn lá úp).",
                "Vòng cược đầu tiên bắt đầu từ người có lá ngửa lớn nhất và đi ngược chiều kim đồng hồ; mỗi người "
                "được bỏ, theo hoặc tố thêm.",
                "Vòng cược kết thúc khi mọi người còn lại đã cược bằng nhau.",
                "Lá thứ ba, thứ tư và thứ năm được chia ngửa, sau mỗi lá là một vòng cược.",
                "Sau 4 vòng cược, những người còn lại lật lá úp của mình.",
                "Người có bộ bài mạnh nhất thắng toàn bộ tiền cược."});
}

std::string Phom() {
  return Items("", kLine,
               {"Bắt đầu một ván Phỏm Tá lả, người đánh đầu tiên được chia 10 lá, những người khác 9 lá, phần còn lại "
                "úp ở giữa bàn làm nọc.",
                "Đến lượt, người chơi ăn lá vừa đánh của người trước nếu lá đó tạo được phỏm, nếu không thì bốc một lá "
                "từ nọc, rồi đánh ra một lá.",
                "Ván kết thúc khi có người ù, nếu không thì sau 4 vòng; ở lượt cuối người chơi hạ phỏm, gửi bài vào "
                "phỏm đã hạ và đánh lá cuối cùng. Các lá còn lại trên tay được tính điểm."});
}

std::string MauBinh() {
  // The opening promises an order from weakest to strongest, so the order of the items carries
  // meaning and has to be kept.
  return Items("Các quân bài trong trò chơi mậu binh, xếp từ yếu đến mạnh:", kLineTab,
               {"Mậu thầu: không có bộ nào, so lá lớn nhất.",
                "Đôi: hai lá cùng giá trị.",
                "Thú: hai đôi (chi cuối không được xếp thành thú).",
                "Sám cô: ba lá cùng giá trị.",
                "Sảnh: năm lá liên tiếp; A-2-3-4-5 là sảnh nhỏ nhất, 10-J-Q-K-A là sảnh lớn nhất (chi cuối không "
                "được xếp thành sảnh).",
                "Thùng: năm lá cùng chất (chi cuối không được xếp thành thùng).",
                "Cù lũ: một sám cô và một đôi (chi cuối không được xếp thành cù lũ).",
                "Tứ quý: bốn lá cùng giá trị (chi cuối không được xếp thành tứ quý).",
                "Thùng phá sảnh: sảnh cùng chất (chi cuối không được xếp thành thùng phá sảnh).",
                "Thùng phá sảnh đến át: thùng phá sảnh 10-J-Q-K-A (chi cuối không được xếp thành thùng phá sảnh "
                "đến át)."});
}

std::string Tlmn() {
  return Items("", kLine,
               {"Quyền đánh trước: ván đầu tiên người đánh trước được chọn ngẫu nhiên, các ván sau người thắng ván "
                "trước đánh trước.",
                "Lượt đánh đi ngược chiều kim đồng hồ; mỗi người đánh một lá hoặc một bộ cùng loại và lớn hơn bộ vừa "
                "đánh (lá lẻ, đôi, sám, sảnh), trừ trường hợp chặt.",
                "Người bỏ lượt không được đánh tiếp trong vòng đó; khi không ai chặn được bộ vừa đánh, người đánh bộ "
                "đó bắt đầu vòng mới.",
                "Khi người đầu tiên đánh hết bài, những người còn lại thua."});
}

std::string Catte() {
  // The closing paragraph is added after `Items` has returned, because as an item it would get the
  // mark and the tabbed separator.
  return Items("", kLineTab,
               {"Mỗi người chơi sẽ được chia 6 lá bài.",
                "Người đi đầu vòng đánh ra một lá.",
                "Những người khác úp bỏ một lá hoặc đánh ngửa một lá lớn hơn cùng chất.",
                "Lá thắng cuối cùng thắng vòng đó và đi đầu vòng tiếp theo."}) +
         "\n\nNgười chơi không thắng vòng nào trong 4 vòng đầu không được chơi vòng 5 và 6. Ở vòng 5 chỉ người đi "
         "đầu đánh ngửa. Vòng 6 được chơi tự động sau vòng 5. ";
}

}  // namespace

std::optional<std::string> RulesText(std::string_view itemName) {
  if (itemName == "CAO") return Cao();
  if (itemName == "XIPE") return XiPe();
  if (itemName == "PHOM") return Phom();
  if (itemName == "MAUBINH") return MauBinh();
  if (itemName == "TLMN") return Tlmn();
  if (itemName == "CATTE") return Catte();
  // A present but empty text differs from no text, so a caller has to test for a value and not for
  // emptiness.
  if (itemName == "XIDACH") return std::string();
  return std::nullopt;
}

}  // namespace velmora
