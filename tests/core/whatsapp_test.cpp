/*
 * Checks how a typed phone number becomes a WhatsApp link and how opening it reports failure. The
 * function that opens links is replaceable and shared by the process, so the fixture installs one
 * that records the link and answers as the test chooses.
 */
#include "core/whatsapp.h"

#include <gtest/gtest.h>

namespace {

TEST(WhatsApp, NormalisesHonduranNumbersOnly) {
    struct Case {
        const char* typed;
        std::optional<QString> number;
    };
    // Eight digits are a local number and get 504 in front, even when they begin with 504
    // themselves: 50487650 becomes 50450487650. A leading 0, or 00 before the country code, is
    // dropped, but a 0 after the country code is refused.
    const Case cases[] = {
        {"9876-5432", QStringLiteral("50498765432")},
        {"+504 9876 5432", QStringLiteral("50498765432")},
        {"504 9876 5432", QStringLiteral("50498765432")},
        {"00504 98765432", QStringLiteral("50498765432")},
        {"0 9876 5432", QStringLiteral("50498765432")},
        {"50487650", QStringLiteral("50450487650")},
        {"5049876543", std::nullopt},
        {"(+504) 0 9876-5432", std::nullopt},
        {"98765", std::nullopt},
        {"+1 305 555 0100", std::nullopt},
        {"", std::nullopt},
        {"sin teléfono", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WhatsApp::normalizar(QString::fromUtf8(c.typed)), c.number) << c.typed;
        // The yes-or-no answer must agree with the normalised result for the same text.
        EXPECT_EQ(WhatsApp::sePuede(QString::fromUtf8(c.typed)), c.number.has_value()) << c.typed;
    }
}

class WhatsAppOpening : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads accept_ at each call, so a test can change the answer after SetUp.
        WhatsApp::setOpener([this](const QUrl& link) {
            opened_.append(link);
            return accept_;
        });
    }
    void TearDown() override {
        // The installed lambda holds a pointer to this fixture, so it must be replaced before the
        // object is destroyed.
        WhatsApp::setOpener([](const QUrl&) { return false; });
    }

    QList<QUrl> opened_;
    bool accept_ = true;
};

TEST_F(WhatsAppOpening, LinkEscapesAllButTheUnreservedMarks) {
    ASSERT_TRUE(WhatsApp::open(QStringLiteral("9876-5432"),
                               QStringLiteral("¿Cómo está?\n*(ok)* & 1+1 # -_.!~'")));
    ASSERT_EQ(opened_.size(), 1);
    // Compares the encoded form. A literal plus has to travel as %2B, since a bare one in a query
    // may be read as a space.
    const QString link = QString::fromLatin1(opened_.first().toEncoded());
    EXPECT_EQ(link,
              "https://wa.me/50498765432?text="
              "%C2%BFC%C3%B3mo%20est%C3%A1%3F%0A*(ok)*%20%26%201%2B1%20%23%20-_.!~'");
    EXPECT_EQ(WhatsApp::enlace(QStringLiteral("9876-5432"), QStringLiteral("x")),
              QUrl(QStringLiteral("https://wa.me/50498765432?text=x")));
}

TEST_F(WhatsAppOpening, UnusableNumberOrRefusingSystemGivesFalse) {
    EXPECT_FALSE(WhatsApp::enlace(QStringLiteral("98765"), QStringLiteral("hola")));
    EXPECT_FALSE(WhatsApp::open(QStringLiteral("98765"), QStringLiteral("hola")));
    EXPECT_TRUE(opened_.isEmpty()) << "nothing is opened for an unusable number";
    // The number is valid from here on, so false can only come from the opener.
    accept_ = false;
    EXPECT_FALSE(WhatsApp::open(QStringLiteral("98765432"), QStringLiteral("hola")));
    // An exception from the opener must turn into false and not reach the caller.
    WhatsApp::setOpener([](const QUrl&) -> bool { throw std::runtime_error("sin manejador"); });
    EXPECT_FALSE(WhatsApp::open(QStringLiteral("98765432"), QStringLiteral("hola")));
}

}  // namespace
