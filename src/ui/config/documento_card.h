#pragma once

#include "ui/config/settings_card.h"

class AppSegmented;

// "Formato del documento": the ways into the invoice and ticket designers,
// the paper, copies and blank lines of the print settings, and the cut,
// drawer and pre-printed paper switches. The chips and switches change
// `PrintSettings` at once; the page's save stores them.
class DocumentoCard : public SettingsCard {
    Q_OBJECT
public:
    explicit DocumentoCard(const SettingsDraft& draft);

    AppSegmented* paperChoice() const { return paper_; }
    AppSegmented* copiesChoice() const { return copies_; }
    AppSegmented* cutLinesChoice() const { return cutLines_; }

Q_SIGNALS:
    void designerRequested();
    void ticketDesignerRequested();

protected:
    void fill() override;

private:
    // A tile that asks the page for one of the designers.
    void addDesignerWay(const QString& icon, const QString& title, const QString& text,
                        void (DocumentoCard::*requested)());
    AppSegmented* chips(const QString& heading, const QList<std::pair<QString, int>>& options,
                        int& setting);

    AppSegmented* paper_;
    AppSegmented* copies_ = nullptr;
    AppSegmented* cutLines_ = nullptr;
};
