// Copies start beside engines of their own, migrate once between them, and answer readiness.
#include <gtest/gtest.h>
#include <httplib.h>

#include "support/OnlineEngines.h"

namespace {

using pellamo::test::OnlineEngines;

TEST(ServerStart, TwoCopiesShareOneSchemaAndAnswerReady) {
    PELLAMO_NEED_ONLINE_ENGINES();
    OnlineEngines engines;
    for (size_t i = 0; i < engines.ServerCount(); ++i) {
        httplib::Client client(engines.ServerUrl(i));
        auto ready = client.Get("/v1/ready");
        ASSERT_TRUE(ready) << "copy " << i;
        EXPECT_EQ(ready->status, 200) << ready->body;
        auto missing = client.Get("/v1/nothing-here");
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404);
        EXPECT_NE(missing->body.find("not_found"), std::string::npos);
    }
}

} // namespace
