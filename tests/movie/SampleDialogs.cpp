// Linked into the test programs whose screens open dialogs without a cold start: the sample
// disc's dialogs and tickers are loaded before the first test.

#include "tests/movie/SampleDialogs.h"

namespace
{

class SampleDialogs : public ::testing::Environment
{
public:
    void SetUp() override
    {
        SampleDialogs_Install();
    }
};

[[maybe_unused]] ::testing::Environment* const _pSampleDialogs =
    ::testing::AddGlobalTestEnvironment(new SampleDialogs);

}  // namespace
