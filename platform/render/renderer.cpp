/*
 * Keeps the shared list of enabled renderers that the drawing code walks, and gives each renderer
 * its creation number. OnEnable and OnDisable add and remove entries, with listed_ preventing
 * duplicates.
 */
#include "platform/render/renderer.hpp"

#include <algorithm>

#include "platform/render/sorting_layers.hpp"

namespace zen {
namespace {
// Created on first use, so it exists however early a renderer is enabled.
std::vector<Renderer*>& list() {
    static std::vector<Renderer*> l;
    return l;
}
std::uint64_t g_sequence = 0;
}  // namespace

Renderer::Renderer() : sortingLayer_(SortingLayers::IndexOf("Default")), sequence_(++g_sequence) {}

Renderer::~Renderer() {
    // Covers a renderer destroyed while still enabled, which would leave a dangling pointer in the
    // list.
    if (listed_) std::erase(list(), this);
}

std::string Renderer::sortingLayerName() const { return SortingLayers::NameOf(sortingLayer_); }
void Renderer::SetSortingLayerName(std::string_view name) { sortingLayer_ = SortingLayers::IndexOf(name); }

void Renderer::OnEnable() {
    if (!listed_) {
        list().push_back(this);
        listed_ = true;
    }
}

void Renderer::OnDisable() {
    if (listed_) {
        std::erase(list(), this);
        listed_ = false;
    }
}

const std::vector<Renderer*>& Renderer::All() { return list(); }

}  // namespace zen
