#pragma once

#include <QString>

#include <array>

// The whole numbers among the machine settings, each with the range its
// readers can live with. Every reader goes through `read`, so a damaged or
// hand-edited `global.json` (0, -1, 2147483647, "abc") never reaches a
// socket or a ticket builder unchecked.
class MachineNumbers {
public:
    struct Key {
        const char* name;
        int min;
        int max;
        int fallback;
        // Widths go to the nearest bound; a port outside is no port at all
        // and takes the fallback.
        bool clampOutside;
    };

    // Characters per line of the receipt printer.
    static constexpr Key kPrinterWidth{"printer_width", 24, 64, 32, true};
    static constexpr Key kPrinterPort{"printer_port", 1, 65535, 9100, false};
    // Characters per line of the kitchen and bar tickets; 0 (the fallback)
    // prints them at the receipt printer's width.
    static constexpr Key kKitchenWidth{"pr_kitchen_width", 24, 64, 0, false};
    static constexpr Key kLanPort{"lan_port", 1024, 65535, 7345, false};
    static constexpr Key kDisplayPort{"display_port", 1024, 65535, 6442, false};

    static constexpr std::array<Key, 5> kAll{kPrinterWidth, kPrinterPort, kKitchenWidth, kLanPort,
                                             kDisplayPort};

    // The stored value of `key` in `GlobalStore`, fitted to its range.
    static int read(const Key& key);
    // `stored` fitted to the range of `key`: the fallback when it is null,
    // empty or not a whole number.
    static int fit(const Key& key, const QString& stored);
    static int fit(const Key& key, qint64 value);
};
