#pragma once

#include "ui/shared/pages/loaded_list_page.h"
#include "ui/shared/pages/named_list_loaded.h"

#include <functional>
#include <utility>

// A named-list page over one repository's list: each load reads its entries
// and how many products carry each name, through the repository's `all()`
// and `countsByName()`.
template <typename Entry, typename Repository>
class CountedListPage : public LoadedListPage<NamedListLoaded<Entry>> {
protected:
    CountedListPage(const NamedListPage::Header& header, std::function<void()> add, QWidget* parent)
        : LoadedListPage<NamedListLoaded<Entry>>(
              header, std::move(add), &NamedListLoaded<Entry>::template read<Repository>, parent) {}
};
