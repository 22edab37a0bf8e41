#pragma once

#include "data/models/product.h"
#include "support/temp_company.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

class ProductForm;
class QWidget;

// A company whose pictures live beside its file, and a page to open the
// product form over as the products page does.
class ProductFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the form for `product` (none: a new item), lets `act` work on it
    // once it shows and returns once it has closed; `act` leaves it open for
    // the fixture to close with "Cancelar", or closes it itself.
    void withForm(std::optional<Product> product, const std::function<void(ProductForm&)>& act);
    // A product stored with that code and name, its stock and a picture
    // file when `withPicture`.
    Product addProduct(const QString& code, const QString& name, double stock = 0,
                       bool withPicture = false);
    std::optional<Product> stored(const QString& code);
    // A picture file to choose, outside the company's pictures.
    QString pictureToPick(const QString& name);
    // The files in the company's pictures folder.
    static QStringList storedPictures();
    // Clicks "Guardar" and waits for the save's answer.
    static void clickSave(ProductForm& form);

    TempCompany company;
    QTemporaryDir picked;
    QWidget* page = nullptr;
    int savedCalls = 0;
};
