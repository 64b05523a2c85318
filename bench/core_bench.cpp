// Micro-benchmarks of the engine core: signal emission and stepping a busy scene tree.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"

namespace {

using engine::Node;
using engine::SceneTree;

// The argument is the number of connected handlers. Items are emissions times handlers, so the
// rate is per handler call and the runs with 1 and 10 can be compared directly.
void BM_SignalEmit(benchmark::State& state) {
    engine::Signal<int> signal;
    auto owner = std::make_unique<Node>("Owner");
    long long sum = 0;
    for (int i = 0; i < state.range(0); ++i)
        signal.connect([&sum](int v) { sum += v; }, owner.get());
    for (auto _ : state) {
        signal.emit(1);
        // Makes the sum count as used, so the handlers' additions cannot be optimised away.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SignalEmit)->Arg(1)->Arg(10);

struct Moving : Node {
    using Node::Node;
    // The number the tweens write; nodes without a tween keep it at 0.
    double value = 0;
};

// 1000 nodes (50 groups of 20), 200 of them moved by tweens that run for the whole measurement.
void BM_StepTreeWithTweens(benchmark::State& state) {
    SceneTree tree;
    std::vector<Moving*> nodes;
    for (int g = 0; g < 50; ++g) {
        Node* group = tree.get_root()->make_child<Node>("Group" + std::to_string(g));
        for (int i = 0; i < 19; ++i)
            nodes.push_back(group->make_child<Moving>("N" + std::to_string(i)));
    }
    std::vector<std::shared_ptr<engine::Tween>> tweens;
    for (int i = 0; i < 200; ++i) {
        // Spreads the 200 tweens evenly over the 950 nodes: i = 1 picks node 4 and i = 199 picks
        // node 945. Multiplying before dividing matters, as a whole step of 950 / 200 = 4 would
        // end at node 796.
        Moving* m = nodes[static_cast<size_t>(i) * nodes.size() / 200];
        auto tw = engine::create_tween(*m);
        // The lambdas hold a bare pointer to the node, which the tree owns, so the node must stay
        // in the tree while the tween runs.
        tw->tween_property([m] { return m->value; }, [m](double v) { m->value = v; }, 1.0, 1e9)
            .set_trans(engine::TransitionType::Back);
        tweens.push_back(std::move(tw));
    }
    for (auto _ : state)
        tree.step(1.0 / 60.0);
    // The root, the 50 groups and their 950 children: 1001.
    state.counters["nodes"] = 1 + 50 + static_cast<double>(nodes.size());
    state.counters["tweens"] = static_cast<double>(tweens.size());
}
BENCHMARK(BM_StepTreeWithTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
