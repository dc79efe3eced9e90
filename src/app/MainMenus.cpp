/*
 * Builds the two menu bars as tables of titles and nested item lists and hands them out by const
 * reference. Each table is a function-local static, so it is filled on the first call and the same
 * object is returned from then on. The small helpers fill the three fields of an item so that the
 * tables stay readable. The tables hold plain pointers to string literals, which stay valid for
 * the whole run.
 */
#include "app/MainMenus.h"

#include <cstring>

namespace {

// A null text leaves the item with its number alone, as for nearly all entries below.
MenuItem Item(int id) { return {id, nullptr, {}}; }
MenuItem Item(int id, const char* text) { return {id, text, {}}; }
// Separators and submenus both carry id 0; what tells them apart is the null text here against the
// title and items of a submenu.
MenuItem Separator() { return {0, nullptr, {}}; }
MenuItem Submenu(const char* title, std::vector<MenuItem> items) { return {0, title, std::move(items)}; }

// Shared by the table and IsWindowMenu, so a changed title still matches.
const char kWindowMenu[] = "ｳｨﾝﾄﾞｳ(&W)";

}  // namespace

const std::vector<Menu>& DocumentMenus() {
  static const std::vector<Menu> menus = {
      {"ﾌｧｲﾙ(&F)",
       {Item(57600), Item(57601), Item(57602), Item(57603), Item(57604), Separator(),
        Submenu("ｲﾝﾎﾟｰﾄ(&I)", {Item(32797), Item(32798), Item(32799)}),
        Submenu("ｴｸｽﾎﾟｰﾄ(&E)", {Item(32794), Item(32795), Item(32806), Item(32904)}), Separator(), Item(57607),
        Item(57609), Item(57606), Separator(), Item(57616), Separator(), Item(57665)}},
      {"編集(&E)",
       {Item(57643), Item(57644), Separator(), Item(57635), Item(57634), Item(57637), Separator(), Item(32771),
        Item(32772), Item(57636), Item(32830)}},
      {"入力データ(&I)",
       {Item(32774), Item(32775), Item(32778), Item(32916), Item(32915), Item(32813), Separator(),
        Item(32776), Item(32907), Item(32782), Item(32783), Item(32784), Item(32917), Item(32804), Item(32909),
        Item(32846), Item(32845), Separator(), Item(32786), Item(32787), Item(32785), Item(32791), Item(32790),
        Item(32788), Separator(), Item(32800), Separator(), Item(32822), Item(32823), Item(32773), Item(32886)}},
      {"解析条件(&A)",
       {Submenu("静的解析", {Item(32802), Item(32881)}), Item(32824), Item(32812), Item(32803), Separator(),
        Item(32827), Item(32814), Item(32815), Item(32816), Separator(), Item(32817)}},
      {"構造図(&T)",
       {Item(32805), Submenu("座標軸", {Item(32842), Item(32843), Item(32844)}), Separator(), Item(32831),
        Item(32832), Separator(), Item(32899), Item(32900), Item(32901), Separator(), Item(32847), Separator(),
        Item(32890), Item(32891), Separator(), Item(32811), Item(32878), Item(32879)}},
      {"点検箇所(&C)",
       {Item(32833), Item(32834), Item(32835), Item(32836), Separator(), Item(32837), Item(32838), Item(32839),
        Item(32840), Item(32841), Item(32848), Item(32897), Item(32898)}},
      {kWindowMenu, {Item(57650), Item(57651), Item(57649), Item(57653)}},
      {"ﾍﾙﾌﾟ(&H)", {Item(57664)}},
  };
  return menus;
}

const std::vector<Menu>& FrameMenus() {
  static const std::vector<Menu> menus = {
      {"ﾌｧｲﾙ(&F)",
       {Item(57600), Item(57601), Separator(), Item(57606), Separator(), Item(57616), Separator(), Item(57665)}},
      {"表示(&V)", {Item(59392), Item(59393)}},
      {"ﾍﾙﾌﾟ(&H)", {Item(57664, "ﾊﾞｰｼﾞｮﾝ情報(&A)...")}},
  };
  return menus;
}

// Compares the characters, not the pointers, so a copied title matches too; the title must not be
// null.
bool IsWindowMenu(const Menu& menu) { return std::strcmp(menu.title, kWindowMenu) == 0; }
