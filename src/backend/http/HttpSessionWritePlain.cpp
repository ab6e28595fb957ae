/*
 * Builds the answering and closing half of HttpSession for unencrypted connections, from the one
 * .ipp that defines it.
 */
#include "backend/http/HttpSessionWrite.ipp"

namespace mageborn::backend {

template void HttpSession<beast::tcp_stream>::Finish(ApiResponse, const std::string&, Clock::time_point, bool,
                                                     const char*);
template void HttpSession<beast::tcp_stream>::Queue(ApiResponse, bool, const char*, Clock::time_point);
template void HttpSession<beast::tcp_stream>::WriteNext();
template void HttpSession<beast::tcp_stream>::WriteFront();
template void HttpSession<beast::tcp_stream>::MaybeClose();
template void HttpSession<beast::tcp_stream>::CloseIfIdle();
template void HttpSession<beast::tcp_stream>::Close();
// The destructor needs its own instantiation, because the header only declares it and the starting
// code lives in another source file.
template HttpSession<beast::tcp_stream>::~HttpSession();

}  // namespace mageborn::backend
