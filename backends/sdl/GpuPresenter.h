#pragma once

// Draws a recorded frame (Engine::DrawList) through SDL's accelerated renderer into a frame
// texture: textures go up once and are kept by content, consecutive quads of one texture
// and clip are one geometry call, and masked runs are drawn into a layer that the mask
// multiplies before it is laid on the frame.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/image.h"
#include "platform/render/DrawList.h"

namespace Backend {

class GpuPresenter {
public:
    // nullptr, with the reason in `why`, when the renderer cannot draw frames this way.
    static std::unique_ptr<GpuPresenter> Make(SDL_Renderer* renderer, std::string& why);
    ~GpuPresenter();
    GpuPresenter(const GpuPresenter&) = delete;
    GpuPresenter& operator=(const GpuPresenter&) = delete;

    // Draws `list` into the frame texture, made the list's size. Leaves the renderer on
    // its window.
    void Draw(const Engine::DrawList& list);
    // The last frame drawn; null before the first.
    SDL_Texture* Frame() const { return frame_; }
    int FrameWidth() const { return frameW_; }
    int FrameHeight() const { return frameH_; }
    // The frame's pixels, straight alpha.
    Engine::Image ReadBack();

    // What the last Draw cost: geometry calls and textures sent up.
    int LastCalls() const { return calls_; }
    int LastUploads() const { return uploads_; }
    size_t KeptTextures() const { return textures_.size(); }

private:
    explicit GpuPresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
    struct Kept {
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        uint64_t used = 0;  // the draw that last used it
    };
    struct KeptMask {
        std::weak_ptr<const Engine::RegionMask> owner;
        SDL_Texture* texture = nullptr;
    };
    SDL_Texture* TextureFor(const Engine::Texture& texture);
    SDL_Texture* MaskFor(const Engine::DrawMask& mask);
    bool Target(SDL_Texture*& texture, int w, int h);
    void Emit(const Engine::DrawItem& item, Engine::RectInt clip);
    void DrawMasked(const Engine::DrawList& list, size_t begin, size_t end);
    void Flush();
    void Sweep();

    SDL_Renderer* renderer_;
    SDL_BlendMode premultiplied_{};
    SDL_BlendMode multiply_{};
    int maxTexture_ = 0;
    SDL_Texture* frame_ = nullptr;
    int frameW_ = 0, frameH_ = 0;
    SDL_Texture* layer_ = nullptr;
    int layerW_ = 0, layerH_ = 0;
    std::unordered_map<uint64_t, Kept> textures_;
    size_t keptBytes_ = 0;
    std::unordered_map<const Engine::RegionMask*, KeptMask> masks_;
    uint64_t draws_ = 0;
    int calls_ = 0;
    int uploads_ = 0;
    bool warnedSize_ = false;
    // The open batch: quads of one texture (none: solid rects) under one clip.
    SDL_Texture* batchTexture_ = nullptr;
    Engine::RectInt batchClip_;
    float batchU_ = 1.0f, batchV_ = 1.0f;  // 1 / texture size
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    const std::vector<Engine::DrawSlant>* slants_ = nullptr;  // of the list being drawn
    const Engine::Texture* lastTexture_ = nullptr;
    SDL_Texture* lastSdlTexture_ = nullptr;
};

}  // namespace Backend
