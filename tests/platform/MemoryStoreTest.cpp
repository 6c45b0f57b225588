// The in-memory store against the shared store behaviour.
#include "platform/MemoryStore.h"

#include "StoreContractTest.h"

namespace lifelong {
namespace {

// Hands the shared tests one store held in memory. Reopen does nothing because there is no file to
// read again: the same object stays, and its contents with it.
class MemoryStoreUnderTest : public StoreUnderTest {
public:
    KeyValueStore& Store() override { return store_; }
    void Reopen() override {}

private:
    MemoryStore store_;
};

INSTANTIATE_TEST_SUITE_P(Memory, StoreContractTest,
                         ::testing::Values(StoreBackEnd{
                             "Memory", [] { return std::make_unique<MemoryStoreUnderTest>(); }}),
                         BackEndName);

}  // namespace
}  // namespace lifelong
