#pragma once

#include "ui/shared/pages/named_list_page.h"

#include <functional>
#include <utility>

class AppDb;

// A named-list page drawn whole from one read: each load runs the page's
// `read` off the UI thread and keeps what it brought, which the page then
// draws in `showLoaded`.
template <typename Loaded>
class LoadedListPage : public NamedListPage {
public:
    using Read = Loaded (*)(AppDb&);

    void load() override {
        loadWith<Loaded>(read_, [this](Loaded loaded) {
            loaded_ = std::move(loaded);
            showLoaded();
        });
    }

    // How many products carry `name`, on a read with product counts; a name
    // the newest read did not count counts as 0.
    qint64 countOf(const QString& name) const requires requires(const Loaded& loaded) {
        loaded.counts;
    }
    { return loaded_.counts.value(name, 0); }

protected:
    LoadedListPage(const Header& header, std::function<void()> add, Read read, QWidget* parent)
        : NamedListPage(header, std::move(add), parent), read_(read) {}

    // What the newest read brought; empty until the first one is back.
    const Loaded& loaded() const { return loaded_; }
    // Draws the page from `loaded()`.
    virtual void showLoaded() = 0;

private:
    Read read_;
    Loaded loaded_;
};
