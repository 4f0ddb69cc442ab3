#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

// A locale whose decimal separator is a comma: number texts of values and
// files must still be written and read with a point under it.
inline constexpr const char* kCommaDecimalLocale = "de_DE.UTF-8";

// Sets the whole process locale for one scope, as a Qt program does from the
// environment, and puts the previous one back.
class KScopedLocale {
public:
    explicit KScopedLocale(const char* name) : m_previous(std::setlocale(LC_ALL, nullptr)) {
        m_ok = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~KScopedLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    KScopedLocale(const KScopedLocale&) = delete;
    KScopedLocale& operator=(const KScopedLocale&) = delete;
    bool ok() const { return m_ok; }

private:
    std::string m_previous;
    bool m_ok = false;
};

// A test run once under the "C" locale and once under the comma-decimal one
// (instantiate with VZ_INSTANTIATE_LOCALES). Derive fixtures from it and call
// SetUp first when overriding.
class KLocaleTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_locale = std::make_unique<KScopedLocale>(GetParam());
        // The setup script installs every locale; a missing one is a broken setup.
        ASSERT_TRUE(m_locale->ok()) << "locale " << GetParam() << " is not installed";
    }
    void TearDown() override { m_locale.reset(); }

private:
    std::unique_ptr<KScopedLocale> m_locale;
};

inline std::string LocaleTestName(const ::testing::TestParamInfo<const char*>& info) {
    return std::string(info.param) == "C" ? "CLocale" : "CommaDecimalLocale";
}

#define VZ_INSTANTIATE_LOCALES(Fixture)                                                   \
    INSTANTIATE_TEST_SUITE_P(Locales, Fixture, ::testing::Values("C", kCommaDecimalLocale), \
                             LocaleTestName)
