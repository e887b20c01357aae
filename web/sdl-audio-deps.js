// SDL 2.26's audio calls these emscripten helpers from its JavaScript; this emscripten (3.1.6)
// is older than that SDL and does not pull them in by itself.
mergeInto(LibraryManager.library, {
  inkdots_sdl_audio_deps__deps: ['$autoResumeAudioContext', '$listenOnce', '$dynCall'],
  inkdots_sdl_audio_deps: function() {},
});
