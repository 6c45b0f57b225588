// The behaviour every saved-state store shares. The cases live in StoreContractTest.cpp; each
// back end's test file runs them with INSTANTIATE_TEST_SUITE_P(..., StoreContractTest, ...).
#pragma once

#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace lifelong {

// One back end under test: its store, and a way to see what the next run of the game would.
class StoreUnderTest {
public:
    virtual ~StoreUnderTest() = default;
    virtual KeyValueStore& Store() = 0;
    // Closes the store and opens it again; a store without a disk simply keeps its contents.
    virtual void Reopen() = 0;
};

struct StoreBackEnd {
    std::string name;
    std::function<std::unique_ptr<StoreUnderTest>()> make;
};

inline void PrintTo(const StoreBackEnd& backEnd, std::ostream* out) { *out << backEnd.name; }

inline std::string BackEndName(const ::testing::TestParamInfo<StoreBackEnd>& info) {
    return info.param.name;
}

class StoreContractTest : public ::testing::TestWithParam<StoreBackEnd> {
protected:
    void SetUp() override { subject_ = GetParam().make(); }

    KeyValueStore& Store() { return subject_->Store(); }
    void Reopen() { subject_->Reopen(); }

private:
    std::unique_ptr<StoreUnderTest> subject_;
};

}  // namespace lifelong
