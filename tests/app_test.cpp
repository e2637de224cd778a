/*
 * Runs a table of addresses through Application::OpenUrl with a recording opener installed, then
 * compares what reached the opener and what was logged.
 */
#include <gtest/gtest.h>

#include "platform/core/application.h"
#include "platform/core/log.h"

namespace {

TEST(Application, OpensOnlyWebAddressesAndWarnsAboutTheRest) {
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    std::string logged;
    engine::Log::SetCapture(&logged);
    struct Case { const char* url; bool opens; };
    // The scheme matches in either case. A space or line break refuses an address even when its
    // scheme is accepted.
    for (Case c : {Case{"https://example.org/leverblade", true}, Case{"HTTP://example.org", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"/usr/bin/xterm", false}, Case{"https://example.org/a b", false},
                   Case{"https://example.org/\n--flag", false}, Case{"", false}}) {
        EXPECT_EQ(engine::Application::OpenUrl(c.url), c.opens) << c.url;
    }
    // Both hooks refer to locals of this test, so they are reset before those go out of scope.
    engine::Log::SetCapture(nullptr);
    engine::Application::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/leverblade", "HTTP://example.org"}));
    EXPECT_NE(logged.find("Refusing to open 'file:///etc/passwd'"), std::string::npos);
}

}  // namespace
