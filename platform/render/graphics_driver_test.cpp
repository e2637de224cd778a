// The accelerated renderer is skipped only where it would draw in software anyway.
#include "platform/render/graphics_driver.h"

#include <gtest/gtest.h>

namespace {

// The signs are filled by position: forcedSoftware, deviceKnown, renderDevice.
struct DriverCase {
    const char* name;
    engine::GraphicsDriverSigns signs;
    bool software;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure, not
// its raw bytes.
void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }

class GraphicsDriver : public ::testing::TestWithParam<DriverCase> {};

TEST_P(GraphicsDriver, IsSoftwareOnlyWithoutADeviceToDrawWithOrWhenToldSo) {
    EXPECT_EQ(engine::GraphicsDriverIsSoftware(GetParam().signs), GetParam().software);
}

// {false, false, false} expects false: with deviceKnown off, a missing device proves nothing. The
// lambda turns each name into part of the test's name, so names must be unique and hold no spaces
// or dashes.
INSTANTIATE_TEST_SUITE_P(
    Machines, GraphicsDriver,
    ::testing::Values(DriverCase{"ADeviceToDrawWith", {false, true, true}, false},
                      DriverCase{"NoDeviceToDrawWith", {false, true, false}, true},
                      DriverCase{"ToldToDrawInSoftwareDespiteADevice", {true, true, true}, true},
                      DriverCase{"ASystemThatShowsNoDevices", {false, false, false}, false},
                      DriverCase{"ASystemThatShowsNoDevicesToldSoftware", {true, false, false}, true}),
    [](const ::testing::TestParamInfo<DriverCase>& info) { return std::string(info.param.name); });

}  // namespace
