/*
 * Appends the rows in list order; a null text makes a separator, whose id is ignored.
 */
#include "shell/menus/menu_rows.h"

#include "toolkit/menus/menu_model.h"

void AppendRows(CKVSMenu& menu, std::initializer_list<KVMenuRow> rows) {
  for (const KVMenuRow& row : rows) {
    if (row.text == nullptr) {
      menu.AppendSeparator();
    } else {
      menu.AppendItem(row.id, row.text);
    }
  }
}
