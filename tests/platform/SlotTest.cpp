// The install shape of every run-wide outside service: the null stand-in while none is
// installed, said once; an install and its scoped form, put back as they were.
#include "platform/Slot.h"

#include <gtest/gtest.h>

#include <string_view>

#include "tests/support/LogCapture.h"

namespace {

class Greeter {
public:
    virtual ~Greeter() = default;
    virtual std::string_view Hello() = 0;
};

// One per test, so each sees a run where its stand-in has not answered yet.
template <int>
class NoGreeter final : public Greeter {
public:
    static constexpr std::string_view kMissing = "Greeter: none installed; nobody answers";
    std::string_view Hello() override { return ""; }
};

// A default that is a real implementation says nothing.
class PlainGreeter final : public Greeter {
public:
    static constexpr std::string_view kMissing = "";
    std::string_view Hello() override { return "hello"; }
};

class Named final : public Greeter {
public:
    explicit Named(std::string_view name) : name_(name) {}
    std::string_view Hello() override { return name_; }

private:
    std::string_view name_;
};

using Greeters = Platform::Slot<Greeter, NoGreeter<0>>;
using ScopedGreeters = Platform::Slot<Greeter, NoGreeter<1>>;
using PlainGreeters = Platform::Slot<Greeter, PlainGreeter>;

TEST(Slot, TheNullAnswersWhileNoneIsInstalledAndIsReportedOnce) {
    TestSupport::LogCapture log;
    ASSERT_FALSE(Greeters::Installed());
    EXPECT_EQ(Greeters::Get()->Hello(), "");
    EXPECT_EQ(Greeters::Get(), Greeters::Get()) << "one stand-in for the run";
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
              std::vector<std::string>{"Greeter: none installed; nobody answers"});

    Named a("a");
    Greeters::Install(&a);
    Greeters::Install(nullptr);
    EXPECT_EQ(Greeters::Get()->Hello(), "");
    EXPECT_EQ(log.Lines().size(), 1u) << "not again after an install came and went\n" << log.Text();
}

TEST(Slot, ADefaultThatIsRealSaysNothing) {
    TestSupport::LogCapture log;
    EXPECT_EQ(PlainGreeters::Get()->Hello(), "hello");
    EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST(Slot, InstallsAreNotOwnedAndScopedOnesPutBackWhatWasThere) {
    Named a("a"), b("b");
    EXPECT_EQ(ScopedGreeters::Install(&a), nullptr);
    EXPECT_EQ(ScopedGreeters::Get(), &a);
    {
        ScopedGreeters::Scoped inner(&b);
        EXPECT_EQ(ScopedGreeters::Get()->Hello(), "b");
        {
            ScopedGreeters::Scoped none(nullptr);
            EXPECT_FALSE(ScopedGreeters::Installed());
            EXPECT_EQ(ScopedGreeters::Get()->Hello(), "");
        }
        EXPECT_EQ(ScopedGreeters::Get(), &b);
    }
    EXPECT_EQ(ScopedGreeters::Get(), &a) << "the outer install is back";
    EXPECT_EQ(ScopedGreeters::Install(nullptr), &a);
    EXPECT_FALSE(ScopedGreeters::Installed());
}

}  // namespace
