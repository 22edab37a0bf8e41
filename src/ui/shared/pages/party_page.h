#pragma once

#include "auth/auth_service.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/pages/party_page_frame.h"

#include <QList>
#include <QPointer>

#include <optional>
#include <type_traits>

// The page of one kind of party (`Party`: a customer, a supplier), stored by
// `Repository` (its `create` and `update`) and listed in rows of `Row`: the
// party itself, or a row from which `partyOf(row)`, declared beside `Row`,
// hands it back. A row opens the party's form when tapped and offers
// "Editar", and "Eliminar" where the page allows it; a deletion the page
// refuses is said before anything is asked.
template <typename Party, typename Repository, typename Row = Party>
class PartyPage : public PartyPageFrame {
public:
    // Adds a party (none) or corrects `party` through the page's form.
    void openForm(const std::optional<Party>& party) {
        const QPointer<PartyPageFrame> alive(this);
        const std::optional<Party> result = ask(party);
        if (alive && result)
            save(*result);
    }

    // Deletes `party` after asking, unless the page refuses it.
    void remove(const Party& party) {
        if (const std::optional<Refusal> refusal = removalRefusal(party)) {
            AppToast::error(this, refusal->sentence, refusal->title);
            return;
        }
        if (confirmRemoval(party.name) && party.id)
            removeConfirmed(party);
    }

    QList<AppListAction> actionsFor(const Party& party) {
        QList<AppListAction> actions{{QStringLiteral("edit"), QStringLiteral("Editar"),
                                      AppColorRole::accent,
                                      [this, party] { guarded(this, [&] { openForm(party); }); }}};
        if (offersRemoval(party))
            actions.append({QStringLiteral("delete"), QStringLiteral("Eliminar"),
                            AppColorRole::danger,
                            [this, party] { guarded(this, [&] { remove(party); }); }});
        return actions;
    }

    AppDataList<Row>* list() const { return list_; }

protected:
    using PartyPageFrame::PartyPageFrame;

    // Why a deletion is refused, said in an error toast under `title`.
    struct Refusal {
        QString sentence;
        QString title = {};
    };

    // Builds the list of `columns` and lays the page out around it.
    void build(const QList<AppColumn<Row>>& columns, const Arrangement& arrangement) {
        list_ = new AppDataList<Row>(columns);
        list_->setActions([this](const Row& row) { return actionsFor(partyIn(row)); });
        list_->setOnTap([this](const Row& row) {
            const Party party = partyIn(row);
            guarded(this, [&] { openForm(party); });
        });
        arrange(arrangement, list_);
    }

    // The page's form; none when it was closed without saving.
    virtual std::optional<Party> ask(const std::optional<Party>& party) = 0;
    // Whether the row offers "Eliminar": to an administrator.
    virtual bool offersRemoval(const Party&) const { return AuthService::instance().isAdmin(); }
    virtual std::optional<Refusal> removalRefusal(const Party& party) const = 0;
    // Deletes the stored `party` once the user confirmed.
    virtual void removeConfirmed(const Party& party) = 0;

private:
    void addNew() override { openForm(std::nullopt); }

    void save(const Party& party) {
        const bool adding = !party.id;
        if (!guarded(
                this,
                [&] {
                    const Repository repository;
                    if (adding)
                        repository.create(party);
                    else
                        repository.update(party);
                },
                QStringLiteral("No se pudo guardar: ")))
            return;
        saved(party.name, adding);
    }

    static const Party& partyIn(const Row& row) {
        if constexpr (std::is_same_v<Row, Party>)
            return row;
        else
            return partyOf(row);
    }

    AppDataList<Row>* list_ = nullptr;
};
