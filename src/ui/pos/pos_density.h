#pragma once

#include <QList>
#include <QString>

// The sizes of the selling page's catalogue grid and of its cards: one of
// three fixed presets, chosen per machine.
struct PosDensity {
    QString id;
    QString name;
    int maxCardWidth = 0;
    int cardHeight = 0;
    int photoMargin = 0;
    double chipFontSize = 0;  // chips draw at this + 0.5
    double nameFontSize = 0;
    double priceFontSize = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    int sideMargin = 0;
    int bottomMargin = 0;  // the space above the text area is half of it
    int spacing = 0;

    static inline const QString kSettingKey = QStringLiteral("pos_densidad");

    // "comoda", "normal", "compacta", in that order.
    static const QList<PosDensity>& presets();
    // The preset with that id; "normal" for anything else, also a null text.
    static const PosDensity& byId(const QString& id);
    // The preset stored for this machine.
    static const PosDensity& load();
    static void save(const PosDensity& density);
};
