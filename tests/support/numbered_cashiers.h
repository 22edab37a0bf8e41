#pragma once

// Adds cashiers "Cajero 1" … "Cajero <count>" (user cajero<i>, PIN 100000 + i)
// to the open company, each with its own Argon2id digest: a shop of many users
// for the tests of sign-in.
void addNumberedCashiers(int count);
