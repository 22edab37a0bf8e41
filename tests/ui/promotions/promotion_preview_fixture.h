#pragma once

#include "support/on_both_executors.h"
#include "support/temp_company.h"
#include "ui/shared/dialogs/picker_product.h"

#include <QString>

#include <gtest/gtest.h>

class QWidget;

// A company with an administrator signed in and the light theme on, for the
// combo section, the product choice and the preview of the promotion editor;
// `Base` is the GoogleTest fixture (OnBothExecutors to reach the company both ways).
template <typename Base>
class PromotionPreviewFixtureOn : public Base {
protected:
    struct Seed {
        QString name;
        double price = 0;
        double cost = 0;
        QString category = QStringLiteral("Ferretería");
    };

    void SetUp() override;
    void TearDown() override;

    qint64 addProduct(const Seed& seed);
    // The product as the pickers read it from the catalogue.
    PickerProduct pickerProduct(qint64 id);
    void removeProduct(qint64 id);

    // Types as a keyboard does, accents included (QTest's keys stop at ASCII).
    static void type(QWidget* field, const QString& text);

    TempCompany company_;
    int nextCode_ = 1;
};

using PromotionPreviewFixture = PromotionPreviewFixtureOn<::testing::Test>;
using PromotionPreviewOnBothFixture = PromotionPreviewFixtureOn<OnBothExecutors>;
