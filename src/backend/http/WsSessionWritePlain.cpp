/*
 * Instantiates the queueing and writing members of WsSession for plain beast::tcp_stream.
 */
#include "backend/http/WsSessionWrite.ipp"

namespace mageborn::backend {

template void WsSession<beast::tcp_stream>::Queue(std::string);
template void WsSession<beast::tcp_stream>::Write();

}  // namespace mageborn::backend
