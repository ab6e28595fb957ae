/*
 * Builds the answering and closing half of HttpSession for HTTPS connections.
 */
#include "backend/http/HttpSessionWrite.ipp"

namespace mageborn::backend {

template void HttpSession<TlsStream>::Finish(ApiResponse, const std::string&, Clock::time_point, bool, const char*);
template void HttpSession<TlsStream>::Queue(ApiResponse, bool, const char*, Clock::time_point);
template void HttpSession<TlsStream>::WriteNext();
template void HttpSession<TlsStream>::WriteFront();
template void HttpSession<TlsStream>::MaybeClose();
template void HttpSession<TlsStream>::CloseIfIdle();
template void HttpSession<TlsStream>::Close();
// Needed at link time by whichever source file creates the TLS session, as the header holds no
// body for it.
template HttpSession<TlsStream>::~HttpSession();

}  // namespace mageborn::backend
