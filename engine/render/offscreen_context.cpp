/*
 * Makes a GL context without a visible window and gives it a framebuffer to draw into. Create runs
 * the backends in order; one succeeds only if both its context and CreateFramebuffer do, and
 * otherwise Teardown resets the object for the next. The context is held either as EGL handles or
 * as a hidden window, and MakeCurrent picks between the two. Framebuffer ids belong to that
 * context, so Resize and Teardown make it current before touching them.
 */
#include "engine/render/offscreen_context.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/render/window.h"

namespace rs {

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height,
                                                           std::string* error) {
  std::unique_ptr<OffscreenContext> c(new OffscreenContext());
  c->size_ = {std::max(width, 1), std::max(height, 1)};
  std::string why, all;
  auto attempt = [&](const char* name, auto&& fn) {
    // The backend lambdas write to the same string, so clearing it keeps one backend's reason out
    // of the next one's entry.
    why.clear();
    // CreateFramebuffer issues GL calls, so it has to come after the backend has made a context
    // current.
    if (fn() && c->CreateFramebuffer(&why)) {
      c->backend_ = name;
      return true;
    }
    all += std::string(" ") + name + ": " + why + ";";
    c->Teardown();
    return false;
  };
  // ROADSQUAD_OFFSCREEN names one backend to use alone, to check each path on one machine.
  const char* only = std::getenv("ROADSQUAD_OFFSCREEN");
  // An empty variable counts as unset. A name that matches no backend skips all three, and the
  // error then lists no reasons.
  auto allowed = [&](const char* name) { return !only || !*only || std::string(only) == name; };
  const bool ok =
      (allowed("egl-surfaceless") &&
       attempt("egl-surfaceless", [&] { return c->TryEgl(true, &why); })) ||
      (allowed("egl-pbuffer") && attempt("egl-pbuffer", [&] { return c->TryEgl(false, &why); })) ||
      (allowed("sdl-hidden-window") &&
       attempt("sdl-hidden-window", [&] { return c->TrySdl(&why); }));
  if (!ok) {
    if (error) *error = "no offscreen GL context:" + all;
    return nullptr;
  }
  Log::Info("offscreen GL (", c->backend_, ", ", c->size_.x, "x", c->size_.y,
            "): ", DescribeCurrent());
  return c;
}

OffscreenContext::~OffscreenContext() {
  Teardown();
}

// Runs after a failed attempt as well as from the destructor, so it has to cope with a partly
// built object. Clearing the handles means a second call finds nothing to free.
void OffscreenContext::Teardown() {
  if (MakeCurrent()) {
    DestroyFramebuffer();
  } else {
    // Without the context the ids cannot be deleted, and they would mean nothing in the next one.
    fbo_ = colorRb_ = depthRb_ = 0;
  }
  if (eglDisplay_) {
    auto dpy = static_cast<EGLDisplay>(eglDisplay_);
    // EGL only marks a current surface or context for deletion, so unbinding first lets the two
    // destroy calls take effect.
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (eglSurface_) eglDestroySurface(dpy, static_cast<EGLSurface>(eglSurface_));
    if (eglContext_) eglDestroyContext(dpy, static_cast<EGLContext>(eglContext_));
    // The display stays initialised: terminating it unloads the driver, which the next
    // context would load again, and whose unloading hides what it still holds from leak checks.
  }
  eglDisplay_ = eglContext_ = eglSurface_ = nullptr;
  window_.reset();
}

// Goes through ApisToTry and keeps the first API that gets a config, a context and, where needed,
// a surface, and that can be made current. Members are set only at that point, so a failed round
// has to release its own handles before moving on.
bool OffscreenContext::TryEgl(bool surfaceless, std::string* why) {
  if (!epoxy_has_egl()) {
    *why = "no EGL library";
    return false;
  }
  EGLDisplay dpy = EGL_NO_DISPLAY;
  if (surfaceless) {
    // These are client extensions, so they are queried without a display, which has yet to be
    // opened.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless") ||
        !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base")) {
      *why = "EGL_MESA_platform_surfaceless not offered";
      return false;
    }
    dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  } else {
    dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  }
  EGLint major = 0, minor = 0;
  if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
    *why = "no EGL display";
    return false;
  }
  // With this extension a context can be current without any surface, so even the egl-pbuffer
  // backend makes a pbuffer only when it is missing.
  const bool noSurface = epoxy_has_egl_extension(dpy, "EGL_KHR_surfaceless_context");
  if (surfaceless && !noSurface) {
    *why = "EGL_KHR_surfaceless_context not offered";
    return false;
  }
  for (GlApi api : ApisToTry()) {
    const bool es = api == GlApi::Es3;
    // The bound API decides which kind of context eglCreateContext makes, so it must be set first.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) continue;
    // The surface type is given even when it is 0, because EGL's default asks for window support,
    // which a headless display may not offer.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    noSurface ? 0 : EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1) continue;
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                EGL_NONE};
    const EGLint glAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                3,
                                EGL_CONTEXT_MINOR_VERSION,
                                3,
                                EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, es ? esAttribs : glAttribs);
    if (ctx == EGL_NO_CONTEXT) continue;
    EGLSurface surface = EGL_NO_SURFACE;
    if (!noSurface) {
      // The pbuffer only serves to make the context current; pictures go to the framebuffer
      // object, so 16 by 16 does not limit their size.
      const EGLint pbufferAttribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
      surface = eglCreatePbufferSurface(dpy, config, pbufferAttribs);
      if (surface == EGL_NO_SURFACE) {
        eglDestroyContext(dpy, ctx);
        continue;
      }
    }
    if (!eglMakeCurrent(dpy, surface, surface, ctx)) {
      if (surface != EGL_NO_SURFACE) eglDestroySurface(dpy, surface);
      eglDestroyContext(dpy, ctx);
      continue;
    }
    eglDisplay_ = dpy;
    eglContext_ = ctx;
    eglSurface_ = surface == EGL_NO_SURFACE ? nullptr : surface;
    api_ = api;
    return true;
  }
  *why = "no ES 3.0 or GL 3.3 context";
  return false;
}

bool OffscreenContext::TrySdl(std::string* why) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    *why = "no display";
    return false;
  }
  // The window's size does not set the picture's size either, which comes from size_ when
  // CreateFramebuffer runs.
  WindowOptions options;
  options.title = "Roadsquad offscreen";
  options.width = 64;
  options.height = 64;
  options.hidden = true;
  options.resizable = false;
  options.vsync = false;
  window_ = Window::Create(options, why);
  if (!window_) return false;
  api_ = window_->Api();
  return true;
}

// Needs a current context and leaves the new framebuffer bound on success.
bool OffscreenContext::CreateFramebuffer(std::string* why) {
  GLuint fbo = 0, color = 0, depth = 0;
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(1, &color);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  // One renderbuffer holds both depth and stencil, which is why it goes to the combined attachment
  // point below.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  // The ids are stored before the completeness check so that DestroyFramebuffer can free them if
  // it fails.
  fbo_ = fbo;
  colorRb_ = color;
  depthRb_ = depth;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    *why = "framebuffer incomplete";
    return false;
  }
  return true;
}

void OffscreenContext::DestroyFramebuffer() {
  if (!fbo_ && !colorRb_ && !depthRb_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLuint fbo = fbo_, rbs[2] = {colorRb_, depthRb_};
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(2, rbs);
  fbo_ = colorRb_ = depthRb_ = 0;
}

// Sizes below 1 are raised, so 0 by -5 gives 1 by 1. The old framebuffer goes first, so after a
// failure the previous picture cannot be recovered.
bool OffscreenContext::Resize(int width, int height) {
  if (!MakeCurrent()) return false;
  DestroyFramebuffer();
  size_ = {std::max(width, 1), std::max(height, 1)};
  std::string why;
  if (!CreateFramebuffer(&why)) {
    Log::Error("offscreen context: ", why);
    return false;
  }
  return true;
}

bool OffscreenContext::MakeCurrent() {
  if (window_) return window_->MakeCurrent();
  if (!eglDisplay_) return false;
  // A null handle stands for a context made without a surface, and is turned back into
  // EGL_NO_SURFACE here.
  auto surface = eglSurface_ ? static_cast<EGLSurface>(eglSurface_) : EGL_NO_SURFACE;
  return eglMakeCurrent(static_cast<EGLDisplay>(eglDisplay_), surface, surface,
                        static_cast<EGLContext>(eglContext_));
}

}  // namespace rs
