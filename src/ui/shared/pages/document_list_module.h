#pragma once

#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/pages/document_list_page.h"

#include <QLineEdit>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

// A module whose documents stand in a DocumentListPage: its one button, which
// adds a document, the list of its `Row`s and the frame around them, with the
// module's reload. The page keeps its setup, reads, figures and actions.
template <typename Row>
class DocumentListModule : public QWidget {
public:
    AppPrimaryButton* addButton() const { return addButton_; }
    AppCardGrid* figures() const { return documents_->figures(); }
    AppDataList<Row>* list() const { return list_; }
    // Whether the first read is still out.
    bool loading() const { return documents_->loading(); }
    // Whether no read or write is still out.
    bool settled() const { return documents_->settled(); }
    // The status whose chip is on.
    QString status() const { return documents_->status().toString(); }

protected:
    // `add` runs, guarded, from the button `addLabel`; `columns` make the list.
    DocumentListModule(const QString& addLabel, std::function<void()> add,
                       const QList<AppColumn<Row>>& columns, QWidget* parent)
        : QWidget(parent),
          addButton_(new AppPrimaryButton(QStringLiteral("add"), addLabel,
                                          [this, add = std::move(add)] { guarded(this, add); })),
          list_(new AppDataList<Row>(columns)) {}

    // The frame `setup` describes around the list, the add button first
    // among its header's buttons.
    DocumentListPage* frame(DocumentListPage::Setup setup) {
        setup.actions.prepend(addButton_);
        documents_ = new DocumentListPage(std::move(setup), list_);
        return documents_;
    }
    // `reload` runs whenever the module `label` shows; the search, if the
    // frame has one, is emptied first.
    void followModule(const QString& label, std::function<void()> reload) {
        QList<QLineEdit*> searches;
        if (AppSearchField* search = documents_->search())
            searches << search;
        new ModuleRefresh(this, label, std::move(reload), searches);
    }
    DocumentListPage* documents() const { return documents_; }

private:
    AppPrimaryButton* addButton_;
    AppDataList<Row>* list_;
    DocumentListPage* documents_ = nullptr;
};
