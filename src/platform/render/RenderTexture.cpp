#include "platform/render/RenderTexture.h"

#include <stdexcept>

#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"

namespace turnery {

RenderTexture::RenderTexture(int width, int height, bool withDepth)
    : Texture(width, height, "render texture"), withDepth_(withDepth) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("A render texture needs a positive size, not " +
                                    std::to_string(width) + "×" + std::to_string(height));
    }
    wrap = TextureWrap::Repeat;
}

RenderTexture::~RenderTexture() { Release(); }

bool RenderTexture::IsCreated() const {
    const GraphicsDevice* device = GraphicsDevice::Current();
    return handle_ && device && device->Id() == deviceId_;
}

bool RenderTexture::Create() {
    GraphicsDevice& device = GraphicsDevice::Require("Creating a render texture");
    if (IsCreated()) return true;
    // Names from an earlier device went with its context.
    handle_ = 0;
    framebuffer_ = 0;
    depthBuffer_ = 0;
    appliedSampling = {};

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width_ > maxSize || height_ > maxSize) {
        throw std::runtime_error("A render texture of " + std::to_string(width_) + "×" +
                                 std::to_string(height_) + " exceeds the device's largest, " +
                                 std::to_string(maxSize));
    }
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    GLuint depth = 0;
    if (withDepth_) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // A new texture's contents are undefined; start from transparent black.
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        device.SetDepthWrite(true);
        glClearColor(0, 0, 0, 0);
        glClearDepthf(1.0f);
        glClear(GL_COLOR_BUFFER_BIT | (withDepth_ ? GL_DEPTH_BUFFER_BIT : 0));
    }
    handle_ = texture;
    deviceId_ = device.Id();
    framebuffer_ = framebuffer;
    depthBuffer_ = depth;
    device.SetActiveTarget(device.ActiveTarget());  // the target bound before
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        throw std::runtime_error("The device cannot draw into a render texture of " +
                                 std::to_string(width_) + "×" + std::to_string(height_));
    }
    gl::CheckError("creating a render texture");
    return true;
}

void RenderTexture::Release() {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (device) device->ForgetTarget(this);
    if (IsCreated()) {
        const GLuint framebuffer = framebuffer_;
        const GLuint depth = depthBuffer_;
        glDeleteFramebuffers(1, &framebuffer);
        if (depth) glDeleteRenderbuffers(1, &depth);
    }
    framebuffer_ = 0;
    depthBuffer_ = 0;
    FreeHandle();
}

std::uint32_t RenderTexture::DeviceHandle() {
    if (!GraphicsDevice::Current()) return 0;
    if (!IsCreated()) Create();
    return handle_;
}

std::uint32_t RenderTexture::Framebuffer() {
    if (!IsCreated()) Create();
    return framebuffer_;
}

void RenderTexture::Upload(const Image& image) {
    if (image.width != width_ || image.height != height_ ||
        image.rgba.size() != static_cast<std::size_t>(width_) * height_ * 4) {
        throw std::invalid_argument("A " + std::to_string(image.width) + "×" +
                                    std::to_string(image.height) +
                                    " image cannot fill a render texture of " +
                                    std::to_string(width_) + "×" + std::to_string(height_));
    }
    Create();
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, handle_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    gl::CheckError("filling a render texture");
}

Image RenderTexture::ReadPixels() {
    GraphicsDevice& device = GraphicsDevice::Require("Reading a render texture");
    Image image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    device.SetActiveTarget(device.ActiveTarget());
    gl::CheckError("reading a render texture");
    return image;
}

RenderTexture* RenderTexture::Active() {
    const GraphicsDevice* device = GraphicsDevice::Current();
    return device ? device->ActiveTarget() : nullptr;
}

void RenderTexture::SetActive(RenderTexture* target) {
    GraphicsDevice::Require("Setting the render target").SetActiveTarget(target);
}

}  // namespace turnery
