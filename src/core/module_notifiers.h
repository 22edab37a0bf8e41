#pragma once

#include "core/notifier.h"

#include <QString>

#include <optional>

// The label of the module on screen, "Inicio" at first. The shell writes it
// when the user selects a module; pages listen through ModuleRefresh.
Notifier<QString>& kActiveModule();

// Announces the module on screen again, so its page clears its search fields
// and reloads.
void refreshActiveModule();

// The hand-over of a table's order from the tables page to the POS page. The
// POS page takes each value and puts none back, so the same order or table
// can be handed over again.
Notifier<std::optional<qint64>>& kOpenHeldOrder();
Notifier<std::optional<qint64>>& kPendingTableId();
// Written after kPendingTableId: the POS page reads the table when the name arrives.
Notifier<std::optional<QString>>& kNewOrderName();

// Counts the saves of the company's settings in this program: what keeps a
// copy of them (the selling page's business record, scale and loyalty) reads
// them again when it changes.
Notifier<int>& kSettingsSaved();

// Announces on kSettingsSaved a save of the company's settings that went through.
void announceSettingsSaved();
