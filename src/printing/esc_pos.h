#pragma once

#include <QByteArray>

// The ESC/POS commands the tickets use: the one place where printer command
// bytes are written. Builders append these raw; text goes through the
// encoder, which never lets a command through.
namespace EscPos {

inline const QByteArray kInitialize = QByteArrayLiteral("\x1B\x40");
inline const QByteArray kCodePage850 = QByteArrayLiteral("\x1B\x74\x02");
// Pin 2, 50 ms on, 500 ms off.
inline const QByteArray kDrawerKick = QByteArrayLiteral("\x1B\x70\x00\x19\xFA");
inline const QByteArray kAlignLeft = QByteArrayLiteral("\x1B\x61\x00");
inline const QByteArray kAlignCenter = QByteArrayLiteral("\x1B\x61\x01");
inline const QByteArray kAlignRight = QByteArrayLiteral("\x1B\x61\x02");
inline const QByteArray kBoldOn = QByteArrayLiteral("\x1B\x45\x01");
inline const QByteArray kBoldOff = QByteArrayLiteral("\x1B\x45\x00");
inline const QByteArray kModeDoubleHeight = QByteArrayLiteral("\x1B\x21\x10");
inline const QByteArray kModeDoubleWidthHeight = QByteArrayLiteral("\x1B\x21\x30");
inline const QByteArray kModeNormal = QByteArrayLiteral("\x1B\x21\x00");
inline const QByteArray kSizeDouble = QByteArrayLiteral("\x1D\x21\x11");
inline const QByteArray kSizeNormal = QByteArrayLiteral("\x1D\x21\x00");
inline const QByteArray kRedOn = QByteArrayLiteral("\x1B\x72\x01");
inline const QByteArray kRedOff = QByteArrayLiteral("\x1B\x72\x00");
inline const QByteArray kLineFeed = QByteArrayLiteral("\x0A");
inline const QByteArray kPartialCut = QByteArrayLiteral("\x1D\x56\x01");
inline const QByteArray kBarcodeHeight80 = QByteArrayLiteral("\x1D\x68\x50");
inline const QByteArray kBarcodeModule2 = QByteArrayLiteral("\x1D\x77\x02");
inline const QByteArray kBarcodeTextBelow = QByteArrayLiteral("\x1D\x48\x02");
inline const QByteArray kBarcodeTextFontA = QByteArrayLiteral("\x1D\x66\x00");
inline const QByteArray kQrModel2 = QByteArrayLiteral("\x1D\x28\x6B\x04\x00\x31\x41\x32\x00");
inline const QByteArray kQrModuleSize6 = QByteArrayLiteral("\x1D\x28\x6B\x03\x00\x31\x43\x06");
inline const QByteArray kQrCorrectionM = QByteArrayLiteral("\x1D\x28\x6B\x03\x00\x31\x45\x31");
inline const QByteArray kQrPrint = QByteArrayLiteral("\x1D\x28\x6B\x03\x00\x31\x51\x30");
// Real-time printer status (DLE EOT 1): the printer answers one byte as soon
// as it receives it, behind whatever came before on the connection.
inline const QByteArray kStatusQuery = QByteArrayLiteral("\x10\x04\x01");

// Whether `byte` has the shape of the answer to `kStatusQuery`: bits 1 and 4
// set, bits 0 and 7 clear.
bool isStatusAnswer(char byte);
// Whether that answer says the printer is on line (bit 3 clear): not paused
// by an open cover, missing paper or an error.
bool isOnLine(char status);

// Code 128 in code set B: GS k 73 n "{B" data. A "{" in the data is sent as
// "{{" so the printer does not read it as a code-set switch. Empty when the
// data does not fit the one-byte length.
QByteArray code128(const QByteArray& data);
// QR store-data command (function 180); empty when the data does not fit.
QByteArray qrStore(const QByteArray& data);

}  // namespace EscPos
