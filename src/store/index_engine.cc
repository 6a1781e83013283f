#include "store/index_engine.h"

#include "store/store_context.h"

namespace xfer {

class OpenIndex {};

IndexEngine::IndexEngine() = default;
IndexEngine::~IndexEngine() = default;
IndexEngine::IndexEngine(IndexEngine&&) noexcept = default;
IndexEngine& IndexEngine::operator=(IndexEngine&&) noexcept = default;

void IndexEngine::Call(StoreContext&, EngineChannel& channel) {
  channel.status = 1;
  channel.record = 0;
}

void EngineCall(StoreContext& ctx, EngineChannel& channel) { ctx.index_engine.Call(ctx, channel); }

std::int16_t SendEngine(StoreContext& ctx, std::string command) {
  ctx.engine_channel.command = std::move(command);
  EngineCall(ctx, ctx.engine_channel);
  return ctx.engine_channel.status;
}

}  // namespace xfer
