#pragma once

#include "ui/config/settings_card.h"

#include <QList>

class RubroChip;
struct BusinessKind;

// "A qué se dedica el negocio": the nine kinds as chips. Choosing one, once
// confirmed, stores the kind and switches on exactly its modules, at once.
class RubroCard : public SettingsCard {
    Q_OBJECT
public:
    explicit RubroCard(const SettingsDraft& draft);
    void choose(const BusinessKind& kind);
    QList<RubroChip*> chips() const { return chips_; }

Q_SIGNALS:
    // The kind and modules were stored.
    void modulesChanged();

protected:
    void fill() override;

private:
    QList<RubroChip*> chips_;
};
