#pragma once

struct Company;

// Opens the company the registry chose and later switches to another one:
// points the database holder and the pictures folder at it and reloads every
// per-company setting, in a fixed order.
class CompanySession {
public:
    // Start-up opening. Errors rise; the settings not reached keep their values.
    static void open(const Company& company);
    // Signs the user out first. `withSample`: a database created now gets the
    // sample products.
    static void switchTo(const Company& company, bool withSample);

private:
    static void loadCompanySettings();
};
