"""Rules that build the demonstration catalogue of KVX: fictional products, coherent geometry."""
