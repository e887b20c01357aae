#pragma once

namespace Controller {

// What the loading screen asks of the advert managers. The app wires it to the run-wide
// app-open advert manager and advert manager; each call is skipped while its manager does
// not exist.
class LoadingAdverts {
public:
    virtual ~LoadingAdverts() = default;
    virtual void LoadAppOpenAd() = 0;
    virtual bool IsAppOpenAdAvailable() = 0;
    virtual void ShowAppOpenAd() = 0;
    // Restarts the resume timer so that coming back from the advert just shown does not
    // bring up another app-open advert.
    virtual void RestartResumeTimer() = 0;
};

}  // namespace Controller
